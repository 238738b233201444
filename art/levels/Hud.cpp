/*
 * Splits the head-up display's SVG file into one markup string per top-level element, and hands
 * out altered copies of some. readHud fills the Hud; its methods look an element up by name, parse
 * its string afresh with pugixml, edit that copy and print it, so the stored markup stays as read.
 */
#include "art/levels/Hud.h"

#include <pugixml.hpp>
#include <sstream>

namespace glimmer::levels {
namespace {

// Raw format adds no indents or line breaks, which could show up as spaces inside text.
std::string markup(const pugi::xml_node& n) {
  std::ostringstream out;
  n.print(out, "", pugi::format_raw);
  return out.str();
}

// The first match wins when a name occurs twice.
const Hud::Element* find(const Hud& hud, const std::string& name) {
  for (const auto& e : hud.elements)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace

bool Hud::has(const std::string& name) const {
  return find(*this, name) != nullptr;
}

std::optional<std::string> Hud::withText(const std::string& name, const std::string& text) const {
  const Element* e = find(*this, name);
  if (!e) return std::nullopt;
  pugi::xml_document doc;
  if (!doc.load_string(e->markup.c_str())) return std::nullopt;
  pugi::xml_node n = doc.first_child();
  while (n.first_child()) n.remove_child(n.first_child());
  // Old content, nested elements included, is gone by now. pugixml escapes special characters in
  // the text when printing, so callers pass it plain.
  n.append_child(pugi::node_pcdata).set_value(text.c_str());
  return markup(n);
}

std::optional<std::string> Hud::loosePauseButton() const {
  const Element* holder = find(*this, "pauseMc");
  if (!holder) return std::nullopt;
  pugi::xml_document doc;
  if (!doc.load_string(holder->markup.c_str())) return std::nullopt;
  pugi::xml_node mc = doc.first_child();
  // Searches at any depth below the holder, not just among its children.
  pugi::xml_node btn = mc.find_node([](const pugi::xml_node& n) {
    return std::string(n.attribute("id").value()) == "pause_btn";
  });
  if (!btn) return std::nullopt;
  std::string outer = mc.attribute("transform").value(), inner = btn.attribute("transform").value();
  // The outer transform must come first to act as the nesting did: "translate(10 5)" around
  // "scale(2)" becomes "translate(10 5) scale(2)". The other order would double the shift.
  std::string both = outer.empty() ? inner : inner.empty() ? outer : outer + " " + inner;
  if (!both.empty()) {
    // Setting a value on a missing attribute does nothing, so it is added first.
    if (!btn.attribute("transform")) btn.append_attribute("transform");
    btn.attribute("transform").set_value(both.c_str());
  }
  return markup(btn);
}

std::optional<Hud> readHud(const std::filesystem::path& file, std::string& error) {
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_file(file.c_str());
  if (!r) {
    error = file.string() + ": " + r.description();
    return std::nullopt;
  }
  pugi::xml_node root = doc.child("svg");
  if (!root) {
    error = file.string() + ": no <svg> root";
    return std::nullopt;
  }
  Hud hud;
  for (pugi::xml_node n : root.children()) {
    if (n.type() != pugi::node_element) continue;
    if (std::string(n.name()) == "defs") {
      // Only the contents are kept, and several defs blocks run together into one string.
      for (pugi::xml_node d : n.children()) hud.defs += markup(d);
      continue;
    }
    hud.elements.push_back({n.attribute("id").value(), markup(n)});
  }
  return hud;
}

}  // namespace glimmer::levels
