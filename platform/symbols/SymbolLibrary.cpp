/*
 * Turns SVG files into display objects in two stages. A file is parsed once into a tree of nodes,
 * which is cached by symbol name, and objects are then built from that tree on each request.
 * Loading checks nesting, sizes and fonts first, because the later steps recurse and hand text to
 * the renderer. It then walks the elements into nodes, wraps their SVG fragments as art, and loads
 * the symbols the file places. Building gives a clip a timeline of callbacks, and a child is made
 * when its callback is called. Those callbacks share ownership of the cache, so clips can outlive
 * the library object.
 */
#include "platform/symbols/SymbolLibrary.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "platform/display/Button.h"
#include "platform/display/Graphic.h"
#include "platform/display/TextField.h"
#include "platform/symbols/SvgArt.h"
#include "platform/symbols/SvgTransform.h"

namespace glimmer {

namespace {

// Zero is free to serve as this mark because frames read from data-frame start at 1.
constexpr int kEveryFrame = 0;  // a range of 0..0 means "all frames of the clip"

// Limits that keep a hostile or broken file a SymbolError rather than a crash.
// Deeper nesting than this is no drawing; the walk below recurses this deep.
constexpr int kMaxDepth = 200;
// Text larger than this is no text; librsvg and pango abort on sizes in the millions.
constexpr double kMaxFontSize = 10000;
// Positions, sizes and transform entries beyond this are no layout.
constexpr double kMaxCoordinate = 1e6;
// A symbol placing a symbol placing a symbol...: deeper than this is a loop
// in all but name, and each step is a level of recursion.
constexpr std::size_t kMaxPlacementDepth = 32;
// Sizes beyond any screen's art: the largest level picture holds some 19,000
// elements, the longest text some 60 characters. Text is laid out whole, so a
// megabyte of it costs gigabytes.
constexpr std::size_t kMaxElements = 100'000;
// Counted in bytes for one text element with all its descendants, so a character outside ASCII
// counts more than once.
constexpr std::size_t kMaxTextBytes = 4'096;
// The sum over all text elements of a file; sixteen texts of the full 4,096 bytes just reach it.
constexpr std::size_t kMaxFileTextBytes = 65'536;

// One element of the parsed tree. A single struct serves all kinds, so kind decides which of the
// fields below mean anything; the rest keep their defaults. Once the model is stored the tree is
// shared by all objects built from it and is handled as const.
struct Node {
  enum class Kind { Art, Text, Clip, Button, Hit, Instance };
  Kind kind = Kind::Art;
  std::string name;
  // Either both are kEveryFrame, or both are 1-based and inclusive on the timeline of the
  // enclosing clip.
  int first = kEveryFrame, last = kEveryFrame;
  // Maps into the enclosing clip. It already contains the transforms of unnamed groups in between,
  // which have no node of their own.
  Matrix matrix;
  double alpha = 1;
  bool visible = true;
  // Clips and buttons.
  bool play = false;
  // Zero means the file gave no data-frames, and the length then follows from the children.
  int declaredFrames = 0;
  // The highest last frame among the children; starting at 1 gives an empty clip one frame.
  int maxFrame = 1;
  // In document order, which is also the order in which the timeline receives them.
  std::vector<std::shared_ptr<Node>> children;
  // Art and hit areas; art fragments are joined while parsing, then wrapped.
  std::string fragment;
  std::optional<Rect> cut;  // art: whole pixels inside this rectangle only
  // Set by Parser::finish for art and hit areas, and null for the other kinds.
  std::shared_ptr<SvgArt> art;
  // Text fields.
  std::string text;
  TextFormat format;
  // In the text's own coordinates, before matrix is applied.
  Rect box;
  bool multiline = false;
  // Placed symbols.
  std::string symbol;
  // Builds the placed symbol's root as a button even when its own file makes it a plain clip.
  bool asButton = false;

  // A declared count wins over the children. With a child on frames 3-5, data-frames="10" gives 10
  // and no declaration gives 5.
  int totalFrames() const { return declaredFrames > 0 ? declaredFrames : maxFrame; }
};

// The walk skips tags outside this list without an error, so a title or metadata element leaves no
// node. Of those listed, only g is ever opened; the others are taken whole.
bool isDrawable(std::string_view tag) {
  static const std::set<std::string_view> kDrawable = {
      "g",    "rect", "circle", "ellipse", "line",   "polyline", "polygon",
      "path", "text", "image",  "use",     "switch", "a"};
  return kDrawable.count(tag) != 0;
}

// These are not drawn where they stand. The walk passes over them and collectDefinitions gathers
// them for the whole file, since art cut out of its place may still refer to them.
bool isDefinition(std::string_view tag) {
  static const std::set<std::string_view> kDefs = {
      "defs", "style",  "linearGradient", "radialGradient", "clipPath",
      "mask", "filter", "pattern",        "symbol",         "marker"};
  return kDefs.count(tag) != 0;
}

// Names an element for an error message by the identifying attributes it has and its byte offset,
// which is left out when pugixml cannot tell it (a negative value).
std::string describe(const pugi::xml_node& el) {
  std::string out("<");
  out.append(el.name());
  for (const char* a : {"id", "data-frame", "data-kind", "data-symbol"}) {
    if (auto attr = el.attribute(a)) {
      out.append(" ").append(a).append("=\"").append(attr.value()).append("\"");
    }
  }
  out.append(">");
  auto off = el.offset_debug();
  if (off >= 0) out.append(" at byte ").append(std::to_string(off));
  return out;
}

// These attributes give an element a node or frames of its own, so an unnamed group that holds one
// has to be opened instead of being kept whole as art. A transform alone does not count.
bool special(const pugi::xml_node& el) {
  return el.attribute("id") || el.attribute("data-frame") || el.attribute("data-kind") ||
         el.attribute("data-symbol");
}

// Definitions are passed over because a gradient or clip path needs an id just to be referred to,
// and that must not split the group around it. The recursion is bounded by the depth check made
// when the file is loaded.
bool hasSpecialInside(const pugi::xml_node& el) {
  for (auto c : el.children()) {
    if (c.type() != pugi::node_element || isDefinition(c.name())) continue;
    if (special(c) || hasSpecialInside(c)) return true;
  }
  return false;
}

// Raw format adds no indentation or line breaks, which would alter text content. Callers also cut
// the result at fixed offsets and rely on an empty element ending in exactly two characters, a
// slash and a bracket.
std::string serialize(const pugi::xml_node& el) {
  std::ostringstream os;
  el.print(os, "", pugi::format_raw);
  return os.str();
}

// Attributes this parser interprets itself; passing them on as style would apply them a second
// time or repeat an id.
bool ownAttribute(std::string_view n) {
  return n == "id" || n == "transform" || n.substr(0, 5) == "data-";
}

// The attributes of a group that its content inherits, as an opening tag,
// optionally with the group's transform; empty when there are none.
std::string wrapperTag(const pugi::xml_node& el, bool withTransform, bool withOpacity) {
  std::string attrs;
  for (auto a : el.attributes()) {
    std::string_view n = a.name();
    if (n.substr(0, 5) == "xmlns" || (ownAttribute(n) && !(withTransform && n == "transform")))
      continue;
    // Opacity and visibility of a named element became its clip's alpha and
    // visible flag; kept in the art they would outlive a later change.
    if (!withOpacity && (n == "opacity" || n == "visibility" || n == "display")) continue;
    // pugixml hands out values with entities already resolved, so a quote or ampersand pasted in
    // directly would break the tag. Printing the attribute through a scratch element escapes it
    // again.
    pugi::xml_document tmp;
    auto t = tmp.append_child("t");
    t.append_attribute(a.name()) = a.value();
    std::string s = serialize(t);  // <t name="escaped"/>
    // Drops two characters at each end, the opening bracket with the t and the closing slash with
    // its bracket. The space before the attribute name stays and separates it from the one before.
    attrs += s.substr(2, s.size() - 4);
  }
  return attrs.empty() ? std::string() : "<g" + attrs + ">";
}

// Works on a copy, because the source tree is still needed for inherited properties and messages.
// With keepTransform the position stays in the art; without it the caller has put it into the
// node's matrix.
std::string stripped(const pugi::xml_node& el, bool keepTransform) {
  pugi::xml_document tmp;
  auto copy = tmp.append_copy(el);
  for (const char* a :
       {"id", "data-kind", "data-frame", "data-symbol", "data-play", "data-width", "data-height"})
    copy.remove_attribute(a);
  if (!keepTransform) {
    // A named shape: these became its clip's own position and visible flag.
    for (const char* a : {"transform", "visibility", "display"}) copy.remove_attribute(a);
  }
  return serialize(copy);
}

// A declaration in the style attribute wins over the presentation attribute of the same name, as
// in CSS. For font-size, "fill:red; font-size: 20px" gives "20px"; the result is empty when
// neither is there.
std::string styleProperty(const pugi::xml_node& el, const char* prop) {
  std::string style = el.attribute("style").value();
  // The colon belongs to the key so that looking for "font-size" does not match
  // "font-size-adjust".
  std::string key = std::string(prop) + ":";
  std::size_t at = 0;
  while (at < style.size()) {
    auto end = style.find(';', at);
    std::string part = style.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // For a part that is all blanks the search returns npos, and the erase then empties it.
    part.erase(0, part.find_first_not_of(" \t\n"));
    if (part.rfind(key, 0) == 0) {
      std::string v = part.substr(key.size());
      v.erase(0, v.find_first_not_of(" \t"));
      v.erase(v.find_last_not_of(" \t") + 1);
      return v;
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return el.attribute(prop).value();
}

// An inherited presentation property, from the element up through its ancestors.
std::string inherited(const pugi::xml_node& el, const char* prop) {
  // The nearest element with a value wins. The loop ends above the root element, whose parent is
  // the document node and not an element.
  for (auto n = el; n && n.type() == pugi::node_element; n = n.parent()) {
    std::string v = styleProperty(n, prop);
    if (!v.empty()) return v;
  }
  return {};
}

std::optional<std::uint32_t> parseColor(std::string v) {
  static const std::map<std::string, std::uint32_t> kNamed = {
      {"black", 0x000000}, {"white", 0xffffff},  {"red", 0xff0000},    {"green", 0x008000},
      {"blue", 0x0000ff},  {"yellow", 0xffff00}, {"orange", 0xffa500}, {"gray", 0x808080}};
  if (auto it = kNamed.find(v); it != kNamed.end()) return it->second;
  // The short form doubles each digit: "#f80" becomes "#ff8800" and is then read like the long
  // form.
  if (v.size() == 4 && v[0] == '#') v = std::string("#") + v[1] + v[1] + v[2] + v[2] + v[3] + v[3];
  if (v.size() != 7 || v[0] != '#') return std::nullopt;
  char* end = nullptr;
  unsigned long rgb = std::strtoul(v.c_str() + 1, &end, 16);
  // The conversion stops at the first character that is no hex digit, so "#12345g" is refused
  // here.
  if (*end) return std::nullopt;
  return static_cast<std::uint32_t>(rgb);
}

// The deepest element nesting below `root`, found without recursion.
int elementDepth(const pugi::xml_node& root) {
  // The root itself counts as 1, so a root with a child and a grandchild gives 3. An explicit
  // climb replaces recursion because this is the check that makes the recursive functions usable
  // on the file.
  int deepest = 0, depth = 0;
  pugi::xml_node n = root;
  while (n) {
    if (n.type() == pugi::node_element) deepest = std::max(deepest, depth + 1);
    if (n.first_child() && n.type() == pugi::node_element) {
      n = n.first_child();
      ++depth;
      continue;
    }
    // Climbs until a node has a following sibling. Stopping at root keeps the walk from moving on
    // to whatever stands beside it in the document.
    while (n && n != root && !n.next_sibling()) {
      n = n.parent();
      --depth;
    }
    if (!n || n == root) break;
    n = n.next_sibling();
  }
  return deepest;
}

// Refuses a file with more elements or text than any art needs, walking it
// without recursion.
void checkSizes(const pugi::xml_node& root, const std::string& file) {
  std::size_t elements = 0, fileText = 0;
  for (auto n : root.select_nodes("descendant-or-self::*")) {
    auto el = n.node();
    if (++elements > kMaxElements)
      throw SymbolError(file + ": more than " + std::to_string(kMaxElements) + " elements");
    // The prefix is cut off so that svg:text is measured like text.
    std::string_view local = el.name();
    if (auto colon = local.rfind(':'); colon != std::string_view::npos)
      local.remove_prefix(colon + 1);
    if (local != "text") continue;
    std::size_t text = 0;
    // Takes in the text of nested tspans too, since the limit is for what gets laid out as one
    // element.
    for (auto d : el.select_nodes("descendant::text()")) text += std::strlen(d.node().value());
    if (text > kMaxTextBytes)
      throw SymbolError(file + ": " + describe(el) + ": more than " +
                        std::to_string(kMaxTextBytes) + " bytes of text");
    fileText += text;
    if (fileText > kMaxFileTextBytes)
      throw SymbolError(file + ": more than " + std::to_string(kMaxFileTextBytes) +
                        " bytes of text in all");
  }
}

// The size a font-size value gives, in px, over a parent size; nothing for a
// value that is no size (librsvg ignores those).
std::optional<double> fontSizeOf(std::string v, double parent) {
  v.erase(0, v.find_first_not_of(" \t\n\r"));
  v.erase(v.find_last_not_of(" \t\n\r;") + 1);
  // "20px!important" loses its last ten characters and reads as "20px"; blanks left in front of
  // the mark are trimmed after it.
  if (v.size() > 10 && v.compare(v.size() - 10, 10, "!important") == 0) {
    v.resize(v.size() - 10);
    v.erase(v.find_last_not_of(" \t") + 1);
  }
  // Must be tested before the keywords below, because "larger" contains "large": over a parent of
  // 100 it gives 120, not 64.
  if (v == "larger") return parent * 1.2;
  // The parent size itself is enough here, as callers only need an upper bound.
  if (v == "smaller") return parent;
  if (v.find("small") != std::string::npos || v.find("large") != std::string::npos || v == "medium")
    return 64.0;  // the keywords: at most xxx-large
  const char* start = v.c_str();
  char* end = nullptr;
  double n = std::strtod(start, &end);
  if (end == start) return std::nullopt;
  std::string unit(end);
  for (auto& c : unit) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // strtod accepts "nan", and std::max in the caller would silently drop such a value. Infinity
  // survives the maximum and fails the limit.
  if (std::isnan(n)) return std::numeric_limits<double>::infinity();
  // A negative size counts by its magnitude, which keeps the bound on the high side.
  n = std::fabs(n);
  if (unit.empty() || unit == "px") return n;
  if (unit == "%") return n / 100 * parent;
  if (unit == "em" || unit == "rem" || unit == "ex" || unit == "ch") return n * parent;
  // There are 96 px and 72 pt to the inch, so 12pt gives 16.
  if (unit == "pt") return n * 4 / 3;
  if (unit == "pc") return n * 16;
  if (unit == "in") return n * 96;
  if (unit == "cm") return n * 96 / 2.54;
  if (unit == "mm") return n * 96 / 25.4;
  if (unit == "q") return n * 96 / 101.6;
  return n;  // an unknown unit: taken as px, which errs on the safe side
}

// CSS as the renderer reads its names: comments gone, escapes resolved and
// ASCII letters in lower case, so "FONT-SIZE", "font\-size" and
// "font/**/-size" are all seen as font-size. Values are lowered too, which
// changes no number or unit.
std::string plainCss(std::string_view css) {
  std::string out;
  out.reserve(css.size());
  auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  // Called only with characters that passed hex, so anything above '9' is a letter: 'b' gives 11.
  auto digit = [](char c) -> unsigned long {
    return c <= '9'
               ? static_cast<unsigned long>(c - '0')
               : static_cast<unsigned long>(std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  };
  // The header has no increment because a comment, an escape and a plain character each advance by
  // their own length.
  for (std::size_t i = 0; i < css.size();) {
    if (css.compare(i, 2, "/*") == 0) {
      std::size_t end = css.find("*/", i + 2);
      // A comment that is not closed swallows the rest of the text.
      i = end == std::string_view::npos ? css.size() : end + 2;
      continue;
    }
    char c = css[i];
    // A backslash as the very last character has nothing to escape and is kept as it is.
    if (c == '\\' && i + 1 < css.size()) {
      std::size_t j = i + 1;
      if (hex(css[j])) {
        unsigned long code = 0;
        for (int n = 0; n < 6 && j < css.size() && hex(css[j]); ++n, ++j)
          code = code * 16 + digit(css[j]);
        // One blank after a hex escape belongs to the escape. Without this step "\66 ont" would
        // come out as "f ont" and not be found as "font".
        if (j < css.size() && std::isspace(static_cast<unsigned char>(css[j]))) ++j;
        // Only ASCII can spell a property name; anything else stays apart.
        c = code < 0x80 ? static_cast<char>(code) : '?';
      } else {
        // A character that is no hex digit stands for itself, so "\-" becomes "-".
        c = css[j++];
      }
      i = j;
    } else {
      ++i;
    }
    // Lowered after the escape is resolved, so an escaped capital such as "\46" also ends as "f".
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

// The font-size values a text holds for `property` ("font-size" or the "font"
// shorthand's size), from a style attribute or a style sheet.
void cssFontSizes(std::string_view original, std::vector<std::string>& out) {
  // Kept in a named string because css below is only a view into it.
  const std::string plain = plainCss(original);
  std::string_view css = plain;
  // Looks at each "font" in turn and needs a colon after it or after "-size". That passes over
  // "font-family" and "font-size-adjust", where a hyphen follows instead.
  for (std::size_t at = 0; (at = css.find("font", at)) != std::string_view::npos;) {
    std::size_t p = at + 4;
    bool shorthand = true;
    if (css.compare(p, 5, "-size") == 0) p += 5, shorthand = false;
    at = p;
    while (p < css.size() && std::isspace(static_cast<unsigned char>(css[p]))) ++p;
    if (p >= css.size() || css[p] != ':') continue;
    std::size_t end = css.find_first_of(";}\"", ++p);
    std::string value(
        css.substr(p, end == std::string_view::npos ? std::string_view::npos : end - p));
    if (!shorthand) {
      out.push_back(value);
      continue;
    }
    // "italic bold 12px/1.2 serif": the size is the word that starts with a number.
    std::istringstream words(value);
    for (std::string w; words >> w;)
      if (std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '.' || w[0] == '+') {
        // The line height after the slash is cut off: "12px/1.2" gives "12px".
        out.push_back(w.substr(0, w.find('/')));
        break;
      }
  }
}

// Refuses text sizes that would bring the renderer down, with an upper bound
// of every element's font size: relative sizes multiply down the tree, and a
// rule of a style sheet may apply to any element.
void checkFontSizes(const pugi::xml_node& root, const std::string& file) {
  std::vector<std::string> sheet;
  // Matches on the local name so that a style element with a namespace prefix is read as well.
  for (auto n : root.select_nodes("//*[local-name()='style']")) {
    std::string text;
    for (auto c : n.node().children()) text += c.value();
    cssFontSizes(text, sheet);
  }
  // The root starts from 16 px, the same size readText assumes when no font-size is given.
  std::vector<std::pair<pugi::xml_node, double>> todo{{root, 16.0}};
  // Each entry carries the bound of its parent. With nested groups of "2em" the ninth level
  // reaches 8192 px and passes, while the tenth reaches 16384 and is refused.
  while (!todo.empty()) {
    auto [el, parent] = todo.back();
    todo.pop_back();
    std::vector<std::string> values = sheet;
    if (auto a = el.attribute("font-size")) values.emplace_back(a.value());
    if (auto a = el.attribute("style")) cssFontSizes(a.value(), values);
    // With no candidate the size is inherited. Otherwise the largest candidate counts, whichever
    // rule the renderer would let win.
    double size = values.empty() ? parent : 0;
    for (const auto& v : values)
      if (auto px = fontSizeOf(v, parent)) size = std::max(size, *px);
    // Written as a negated comparison so that a value that is not a number would fail too.
    if (!(size <= kMaxFontSize))
      throw SymbolError(file + ": " + describe(el) + ": a font size beyond " +
                        std::to_string(static_cast<int>(kMaxFontSize)) + " px");
    for (auto c : el.children())
      if (c.type() == pugi::node_element) todo.emplace_back(c, size);
  }
}

// What the walk knows at its current place inside one clip. An unnamed group works on a copy, so
// its tags, transform and frames end with it; a named group starts a new scope for its own clip.
struct Scope {
  // Not owned: the node is held by a shared_ptr in the caller for as long as the scope is in use.
  Node* clip = nullptr;
  std::vector<std::string> inheritedTags;  // from outside the clip: style only
  std::vector<std::string> localTags;      // unnamed groups inside the clip, transforms kept
  std::vector<std::string> localStyles;    // the same groups' style alone
  Matrix toClip;                           // the transforms of those groups
  int first = kEveryFrame, last = kEveryFrame;
  std::optional<Rect> cut;  // the clip's data-cut, for its own art
};

// Turns the elements of one file into nodes. The order of use is walkChildren, then finish once,
// then symbolsUsed. Since finish moves the fragments out of the nodes, art added after it would be
// lost.
class Parser {
 public:
  Parser(std::string file, std::string namespaces, std::string preamble)
      : file_(std::move(file)),
        document_(std::make_shared<SvgArt::Document>(
            SvgArt::Document{std::move(namespaces), std::move(preamble)})) {}

  // Being noreturn, it lets callers go on as if the check had held, as transformOf does when it
  // dereferences its result.
  [[noreturn]] void fail(const pugi::xml_node& el, const std::string& what) const {
    throw SymbolError(file_ + ": " + describe(el) + ": " + what);
  }

  void parseClipAttributes(const pugi::xml_node& el, Node& clip) const {
    if (auto f = el.attribute("data-frames")) {
      char* end = nullptr;
      long n = std::strtol(f.value(), &end, 10);
      // An empty value needs no test of its own, because strtol gives 0 for it and that is below
      // 1.
      if (*end || n < 1 || n > 100000) fail(el, "data-frames must be a whole number from 1");
      clip.declaredFrames = static_cast<int>(n);
    }
    std::string play = el.attribute("data-play").value();
    if (!play.empty() && play != "true" && play != "false")
      fail(el, "data-play must be true or false");
    clip.play = play == "true";
  }

  // Also passes over names with a prefix, such as an editor's private elements.
  void walkChildren(const pugi::xml_node& parent, Scope& scope) {
    for (auto el : parent.children()) {
      if (el.type() != pugi::node_element) continue;
      std::string_view tag = el.name();
      if (isDefinition(tag) || tag.find(':') != std::string_view::npos || !isDrawable(tag))
        continue;
      walkElement(el, scope);
    }
  }

  Matrix transformOf(const pugi::xml_node& el) const {
    auto m = parseSvgTransform(el.attribute("transform").value());
    if (!m)
      fail(el, "unreadable transform \"" + std::string(el.attribute("transform").value()) + "\"");
    checkMatrix(el, *m);
    return *m;
  }

  // Transforms multiply down the tree; entries must stay numbers a layout can use.
  void checkMatrix(const pugi::xml_node& el, const Matrix& m) const {
    // The negated comparison refuses NaN as well as entries that are too large.
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
      if (!(std::fabs(v) <= kMaxCoordinate)) fail(el, "a transform beyond any layout");
  }

  // A number attribute we place by ourselves: finite and within the layout's range.
  double coordinate(const pugi::xml_node& el, const char* attr, double fallback) const {
    auto a = el.attribute(attr);
    if (!a) return fallback;
    char* end = nullptr;
    double v = std::strtod(a.value(), &end);
    // Text after the number is ignored, so "12px" reads as 12. A present but empty attribute
    // fails, and only an absent one gives the fallback.
    if (end == a.value() || !(std::fabs(v) <= kMaxCoordinate))
      fail(el, std::string(attr) + " must be a number within a million");
    return v;
  }

  // On entry first and last hold the enclosing range, and on return the element's own; without
  // data-frame they stay as they are. "5" gives 5..5 and "3-7" gives 3..7.
  void frameRange(const pugi::xml_node& el, int& first, int& last) const {
    auto attr = el.attribute("data-frame");
    if (!attr) return;
    std::string v = attr.value();
    char* end = nullptr;
    long a = std::strtol(v.c_str(), &end, 10);
    long b = a;
    // For "3-7" the first number ends at the hyphen. A missing second number, as in "3-", reads as
    // 0 and is refused because it is below the first.
    if (*end == '-') b = std::strtol(end + 1, &end, 10);
    if (v.empty() || *end || a < 1 || b < a || b > 100000)
      fail(el, "data-frame must be N or A-B with 1 <= A <= B");
    // Within 2-5 a range of 4-6 is refused. An enclosing "every frame" accepts any range, since a
    // clip grows to the frames its children use.
    if (first != kEveryFrame && (a < first || b > last))
      fail(el, "frame range lies outside the enclosing one");
    first = static_cast<int>(a);
    last = static_cast<int>(b);
  }

  // Puts back the groups around a fragment, outermost first, with their transforms. For art that
  // has no matrix of its own and must carry its position in its text.
  std::string wrap(const Scope& s, const std::string& body) const {
    std::string open, close;
    for (const auto& t : s.inheritedTags) open += t, close += "</g>";
    for (const auto& t : s.localTags) open += t, close += "</g>";
    return open + body + close;
  }

  // For content whose position became a display transform: style only.
  std::string wrapInherited(const Scope& s, const std::string& body) const {
    std::string open, close;
    for (const auto& t : s.inheritedTags) open += t, close += "</g>";
    for (const auto& t : s.localStyles) open += t, close += "</g>";
    return open + body + close;
  }

  std::vector<std::string> styleChain(const Scope& s, const pugi::xml_node& named) const {
    // What a nested clip inherits: the enclosing style, without transforms or
    // opacity (those became the clip's own position and alpha).
    std::vector<std::string> chain = s.inheritedTags;
    for (auto& t : s.localStyles) chain.push_back(t);
    std::string own = wrapperTag(named, false, false);
    if (!own.empty()) chain.push_back(own);
    return chain;
  }

  // The frames come from the scope and not from the node, so callers pass a copy that holds the
  // element's own range.
  void place(Scope& scope, std::shared_ptr<Node> n) {
    n->first = scope.first;
    n->last = scope.last;
    if (scope.last != kEveryFrame)
      scope.clip->maxFrame = std::max(scope.clip->maxFrame, scope.last);
    scope.clip->children.push_back(std::move(n));
  }

  // Joins only with the child placed last, so drawing order is kept: path, path, named group, path
  // gives two art nodes around the clip. The cut need not be compared because all scopes of one
  // clip carry the same one.
  void addArt(Scope& scope, const std::string& fragment) {
    auto& kids = scope.clip->children;
    if (!kids.empty()) {
      Node& prev = *kids.back();
      if (prev.kind == Node::Kind::Art && prev.name.empty() && prev.first == scope.first &&
          prev.last == scope.last) {
        prev.fragment += fragment;  // neighbours on the same frames share one texture
        return;
      }
    }
    auto n = std::make_shared<Node>();
    n->kind = Node::Kind::Art;
    n->fragment = fragment;
    n->cut = scope.cut;
    place(scope, n);
  }

  // data-cut="x y w h": the clip's own art keeps only the pixels wholly inside.
  std::optional<Rect> cutOf(const pugi::xml_node& el) const {
    auto attr = el.attribute("data-cut");
    if (!attr) return std::nullopt;
    std::string all = attr.value();
    std::replace(all.begin(), all.end(), ',', ' ');
    std::istringstream nums(all);
    Rect r;
    std::string rest;
    // A fifth value makes the last read succeed and is refused, as is a size that is zero or
    // negative.
    if (!(nums >> r.x >> r.y >> r.width >> r.height) || (nums >> rest) || !(r.width > 0) ||
        !(r.height > 0) || !std::isfinite(r.x + r.y + r.width + r.height))
      fail(el, "data-cut must be four numbers x y width height, the sizes positive");
    return r;
  }

  void readText(const pugi::xml_node& el, Node& n) const {
    // Each tspan begins a line, and loose text joins the line before it. Text "a", a tspan "b" and
    // text "c" give the lines "a" and "bc".
    std::vector<std::string> lines;
    for (auto c : el.children()) {
      if (c.type() == pugi::node_pcdata) {
        if (lines.empty()) lines.emplace_back();
        lines.back() += c.value();
      } else if (c.type() == pugi::node_element && std::string_view(c.name()) == "tspan") {
        lines.push_back(c.text().get());
      }
    }
    for (auto& l : lines) {
      l.erase(0, l.find_first_not_of(" \t\n\r"));
      l.erase(l.find_last_not_of(" \t\n\r") + 1);
    }
    // Blank lines go, so the layout blanks of the file do not count as lines in the box or in
    // multiline.
    lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
    for (std::size_t i = 0; i < lines.size(); ++i) n.text += (i ? "\n" : "") + lines[i];
    n.multiline = lines.size() > 1;

    TextFormat f;
    std::string family = inherited(el, "font-family");
    if (!family.empty()) {
      // Only the first family of the list is used, without its quotes.
      family = family.substr(0, family.find(','));
      family.erase(std::remove(family.begin(), family.end(), '\''), family.end());
      family.erase(std::remove(family.begin(), family.end(), '"'), family.end());
      family.erase(0, family.find_first_not_of(' '));
      family.erase(family.find_last_not_of(' ') + 1);
      f.font = family;
    }
    std::string size = inherited(el, "font-size");
    if (!size.empty()) {
      char* end = nullptr;
      f.size = std::strtod(size.c_str(), &end);
      // Stricter than the check made at load: a bare number or px is accepted here, while em, pt
      // or a percentage is an error for text that becomes a field.
      if (!(f.size > 0 && f.size <= kMaxFontSize) || (*end && std::string_view(end) != "px"))
        fail(el, "font-size must be a number of px up to " +
                     std::to_string(static_cast<int>(kMaxFontSize)));
    } else {
      f.size = 16;
    }
    std::string weight = inherited(el, "font-weight");
    // atoi gives 0 for words such as "normal", so these fall below 600.
    f.bold = weight == "bold" || weight == "bolder" || std::atoi(weight.c_str()) >= 600;
    std::string fill = inherited(el, "fill");
    if (!fill.empty()) {
      auto c = parseColor(fill);
      if (!c) fail(el, "text fill must be #rrggbb, #rgb or a basic colour name");
      f.color = *c;
    }
    std::string anchor = inherited(el, "text-anchor");
    f.align = anchor == "middle" ? TextAlign::Center
              : anchor == "end"  ? TextAlign::Right
                                 : TextAlign::Left;
    n.format = f;

    double x = coordinate(el, "x", 0), y = coordinate(el, "y", 0);
    std::size_t longest = 1;
    for (auto& l : lines) longest = std::max(longest, l.size());
    // A guess from the longest line, counted in bytes, when the file gives no width. Ten
    // characters at 20 px give 20 * (6.2 + 0.5) = 134 px.
    double w = coordinate(el, "data-width", f.size * (0.62 * static_cast<double>(longest) + 0.5));
    double lineCount = static_cast<double>(std::max<std::size_t>(lines.size(), 1));
    double h = coordinate(el, "data-height", f.size * 1.3 * lineCount);
    // x is the anchor point, so the box is moved left by half its width for centred text and by
    // all of it for right-aligned text.
    double left = f.align == TextAlign::Center  ? x - w / 2
                  : f.align == TextAlign::Right ? x - w
                                                : x;
    // y is the first baseline; the renderer centres the lines in the box, which
    // puts that baseline back at y for one line of text.
    double centre = y - 0.345 * f.size + (lineCount - 1) * f.size * 0.6;
    // At 20 px with the baseline at 100, one line has its centre at 93.1, a default height of 26
    // and its top at 80.1. A second line moves the centre down by 12.
    n.box = {left, centre - h / 2, w, h};
  }

  // An element ends in one of three ways. An unnamed group with named or framed content is opened
  // and its children join the same clip, other unnamed elements become art whole, and named ones
  // get a node. Frames and transform are read before that choice, so mistakes in them are reported
  // in all three cases.
  void walkElement(const pugi::xml_node& el, Scope& scope) {
    std::string_view tag = el.name();
    std::string id = el.attribute("id").value();
    std::string kind = el.attribute("data-kind").value();
    std::string symbol = el.attribute("data-symbol").value();
    if (!kind.empty() && kind != "button" && kind != "hit" && kind != "clip")
      fail(el, "data-kind must be button, hit or clip");
    if (kind == "button" && tag != "g") fail(el, "only a <g> can be a button");
    if (!symbol.empty() && tag != "g") fail(el, "only a <g> can place a symbol");
    if (el.attribute("data-cut") && (tag != "g" || id.empty() || !symbol.empty() || kind == "hit"))
      fail(el, "only a named <g> can have data-cut");
    int first = scope.first, last = scope.last;
    frameRange(el, first, last);
    Matrix own = transformOf(el);

    if (id.empty() && kind.empty() && symbol.empty()) {
      if (tag == "g" && (hasSpecialInside(el) || el.attribute("data-frame"))) {
        // The group leaves no node. Its children stay in the same clip, so its style, transform
        // and frames travel on in this copy of the scope.
        Scope inner = scope;
        inner.first = first, inner.last = last;
        std::string t = wrapperTag(el, true, true);
        if (!t.empty()) inner.localTags.push_back(t);
        std::string style = wrapperTag(el, false, false);
        if (!style.empty()) inner.localStyles.push_back(style);
        // The outer transform stands on the left: a group moved by 10 that holds one moved by 5
        // places its content at 15.
        inner.toClip = scope.toClip * own;
        checkMatrix(el, inner.toClip);
        walkChildren(el, inner);
        return;
      }
      Scope at = scope;
      at.first = first, at.last = last;
      // The transform stays in the fragment because an art node's matrix is not used when it is
      // built.
      addArt(at, wrap(scope, stripped(el, true)));
      return;
    }
    if (id.empty()) fail(el, "an element with data-kind or data-symbol needs an id");

    auto n = std::make_shared<Node>();
    n->name = id;
    n->matrix = scope.toClip * own;
    checkMatrix(el, n->matrix);
    if (auto op = el.attribute("opacity")) {
      double a = op.as_double(1);
      // std::clamp would pass NaN through, so it is tested first and counts as opaque.
      n->alpha = std::isnan(a) ? 1.0 : std::clamp(a, 0.0, 1.0);
    }
    n->visible = std::string_view(el.attribute("visibility").value()) != "hidden" &&
                 std::string_view(el.attribute("display").value()) != "none";
    Scope at = scope;
    at.first = first, at.last = last;

    // The group's own children are not walked, since the content comes from the placed file. The
    // element's description is kept so that a failure there can name the place that asked for it.
    if (!symbol.empty()) {
      n->kind = Node::Kind::Instance;
      n->symbol = symbol;
      n->asButton = kind == "button";
      symbolsUsed.push_back({symbol, describe(el)});
    } else if (kind == "hit") {
      // The shape is never shown; only its bounds are used when the object is built.
      n->kind = Node::Kind::Hit;
      n->fragment = wrapInherited(scope, stripped(el, false));
    } else if (tag == "text") {
      n->kind = Node::Kind::Text;
      readText(el, *n);
    } else if (tag == "g") {
      n->kind = kind == "button" ? Node::Kind::Button : Node::Kind::Clip;
      parseClipAttributes(el, *n);
      // Starts from defaults rather than a copy: the clip has its own coordinates and its own
      // timeline, so enclosing transforms and frame ranges do not reach inside it. Only style is
      // handed on.
      Scope inner;
      inner.clip = n.get();
      inner.inheritedTags = styleChain(scope, el);
      inner.cut = cutOf(el);
      walkChildren(el, inner);
    } else {
      // A named shape is a clip holding its art, so it takes taps as itself.
      n->kind = Node::Kind::Clip;
      // Keeps the default range of every frame, because the frames of the element belong to the
      // clip around it.
      auto art = std::make_shared<Node>();
      art->kind = Node::Kind::Art;
      art->fragment = wrapInherited(scope, stripped(el, false));
      n->children.push_back(art);
    }
    place(at, n);
  }

  void finish(Node& n, const std::string& where) const {
    // The art takes the fragment over: a chapter's pictures are megabytes of
    // text, which the model would otherwise hold a second time.
    if (!n.fragment.empty() || n.kind == Node::Kind::Art)
      n.art = std::make_shared<SvgArt>(document_, std::move(n.fragment),
                                       file_ + ": " + (n.name.empty() ? where : "<" + n.name + ">"),
                                       n.cut);
    // Passes down the nearest named ancestor, so a message about unnamed art can say which clip it
    // is in.
    for (auto& c : n.children) finish(*c, n.name.empty() ? where : "in <" + n.name + ">");
  }

  struct SymbolUse {
    std::string name;
    std::string element;
  };
  // Filled during the walk, in document order. A symbol placed twice appears twice, and the second
  // load then comes from the cache.
  std::vector<SymbolUse> symbolsUsed;

 private:
  std::string file_;
  // Shared by all art of the file, so its namespaces and definitions are held once.
  std::shared_ptr<const SvgArt::Document> document_;
};

// Finds definitions at any depth and copies each whole without entering it, so one nested inside
// another is not written twice.
void collectDefinitions(const pugi::xml_node& parent, std::string& out) {
  for (auto c : parent.children()) {
    if (c.type() != pugi::node_element) continue;
    if (isDefinition(c.name())) {
      out += serialize(c);
    } else {
      collectDefinitions(c, out);
    }
  }
}

struct SymbolModel {
  std::string name;
  std::filesystem::path file;
  std::shared_ptr<Node> root;
  std::optional<Rect> viewBox;
};

}  // namespace

// The state can be shared from within because the timeline callbacks hold it. A clip can still
// build its children after the library that created it is gone.
struct SymbolLibrary::State : std::enable_shared_from_this<SymbolLibrary::State> {
  // Searched in this order; the first directory that has the file wins.
  std::vector<std::filesystem::path> dirs;
  // Filled on demand by const methods. An entry stays once stored, so a file changed later is not
  // read again.
  mutable std::map<std::string, std::shared_ptr<const SymbolModel>> models;
  // The names being loaded at this moment, from the first request down to the innermost placed
  // symbol.
  mutable std::set<std::string> loading;

  // A name is turned into a file name, so slashes and dots are refused and it can only mean a file
  // directly inside one of the directories.
  static bool validName(const std::string& n) {
    return !n.empty() && n.size() < 200 && std::all_of(n.begin(), n.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
  }

  std::filesystem::path fileOf(const std::string& name) const {
    if (!validName(name)) return {};
    for (const auto& d : dirs) {
      // With the error code a directory that cannot be read counts as having no such file, and the
      // search goes on.
      std::error_code ec;
      auto p = d / (name + ".svg");
      if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
  }

  // Returns the cached model or loads the file. Failures throw SymbolError and leave nothing in
  // the cache, so a later call tries again.
  std::shared_ptr<const SymbolModel> model(const std::string& name) const {
    if (auto it = models.find(name); it != models.end()) return it->second;
    auto file = fileOf(name);
    if (file.empty()) {
      std::string where;
      for (const auto& d : dirs) where += (where.empty() ? "" : ", ") + d.string();
      throw SymbolError("unknown symbol \"" + name + "\": no " + name + ".svg in " +
                        (where.empty() ? "(no directories)" : where));
    }
    // If A places B and B places A, the second request for A arrives while A is still here.
    // Finished models were already returned from the cache above.
    if (loading.count(name))
      throw SymbolError(file.string() + ": places itself through data-symbol");
    if (loading.size() >= kMaxPlacementDepth)
      throw SymbolError(file.string() + ": symbols placed within symbols deeper than " +
                        std::to_string(kMaxPlacementDepth));
    loading.insert(name);
    // Removes the name however the function is left. After an exception a name left behind would
    // make the next attempt report a loop.
    struct Done {
      std::set<std::string>& s;
      std::string n;
      ~Done() { s.erase(n); }
    } done{loading, name};

    pugi::xml_document doc;
    // Blank text is kept only where it is the sole content of its element, so the indentation
    // between elements makes no nodes.
    auto res = doc.load_file(file.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!res)
      throw SymbolError(file.string() + ": malformed XML at byte " + std::to_string(res.offset) +
                        ": " + res.description());
    auto root = doc.document_element();
    if (std::string_view(root.name()) != "svg")
      throw SymbolError(file.string() + ": " + describe(root) + ": the root element must be <svg>");
    // Comes before any function that recurses over the tree, since this limit is what bounds their
    // stack use.
    if (elementDepth(root) > kMaxDepth)
      throw SymbolError(file.string() + ": elements nested deeper than " +
                        std::to_string(kMaxDepth));
    checkSizes(root, file.string());
    checkFontSizes(root, file.string());

    std::string namespaces, preamble;
    for (auto a : root.attributes()) {
      std::string_view n = a.name();
      // Fragments are cut away from the root that declares these prefixes, so the declarations
      // have to travel with them.
      if (n.rfind("xmlns:", 0) == 0 && n != "xmlns:xlink")
        namespaces += std::string(a.name()) + "=\"" + a.value() + "\" ";
    }
    collectDefinitions(root, preamble);

    std::string fileName = file.filename().string();
    Parser parser(fileName, namespaces, preamble);
    auto top = std::make_shared<Node>();
    // The root has no enclosing scope and therefore no matrix or frames; only its kind, length and
    // play flag are read here.
    top->kind = std::string_view(root.attribute("data-kind").value()) == "button"
                    ? Node::Kind::Button
                    : Node::Kind::Clip;
    parser.parseClipAttributes(root, *top);
    Scope scope;
    scope.clip = top.get();
    std::string rootStyle = wrapperTag(root, false, true);
    // Sizes and the viewBox of the root are the file's frame, not style.
    if (!rootStyle.empty()) {
      pugi::xml_document tmp;
      auto g = tmp.append_child("g");
      for (auto a : root.attributes()) {
        std::string_view n = a.name();
        if (n.rfind("xmlns", 0) == 0 || ownAttribute(n) || n == "width" || n == "height" ||
            n == "viewBox" || n == "version" || n == "x" || n == "y" ||
            n == "preserveAspectRatio" || n.find(':') != std::string_view::npos)
          continue;
        g.append_attribute(a.name()) = a.value();
      }
      if (g.first_attribute()) {
        std::string s = serialize(g);
        // Turns the printed empty element into an opening tag by replacing its last two characters
        // with a bracket.
        scope.inheritedTags.push_back(s.substr(0, s.size() - 2) + ">");
      }
    }
    parser.walkChildren(root, scope);
    parser.finish(*top, fileName);
    // Done while this name is still in loading, which is how loops are noticed. It also means that
    // a stored model has all the symbols it places loaded. Each level puts its file and element in
    // front of the message, so the text reads as a path to the fault.
    for (const auto& use : parser.symbolsUsed) {
      try {
        model(use.name);
      } catch (const SymbolError& e) {
        throw SymbolError(fileName + ": " + use.element + ": " + e.what());
      }
    }

    auto m = std::make_shared<SymbolModel>();
    m->name = name;
    m->file = file;
    m->root = top;
    if (auto vb = root.attribute("viewBox")) {
      std::string all = vb.value();
      std::replace(all.begin(), all.end(), ',', ' ');
      std::istringstream nums(all);
      Rect r;
      // Bounds the far edge as well as the origin, and refuses sizes that are zero, negative or
      // not a number.
      if (!(nums >> r.x >> r.y >> r.width >> r.height) || !(r.width > 0) || !(r.height > 0) ||
          !(std::fabs(r.x) + r.width <= kMaxCoordinate) ||
          !(std::fabs(r.y) + r.height <= kMaxCoordinate))
        throw SymbolError(fileName + ": " + describe(root) + ": unreadable viewBox");
      m->viewBox = r;
    }
    // Stored last, so a file that failed any check does not get into the cache.
    models[name] = m;
    return m;
  }

  std::shared_ptr<DisplayObject> build(const std::shared_ptr<const Node>& n, bool asButton) const;
  std::shared_ptr<MovieClip> buildClip(const std::shared_ptr<const Node>& n, bool asButton) const;
};

std::shared_ptr<MovieClip> SymbolLibrary::State::buildClip(const std::shared_ptr<const Node>& n,
                                                           bool asButton) const {
  std::shared_ptr<MovieClip> clip;
  // Either side can ask for a button: the element that places the symbol, or the file's own
  // data-kind.
  if (asButton || n->kind == Node::Kind::Button) {
    clip = std::make_shared<Button>();
  } else {
    clip = std::make_shared<MovieClip>();
  }
  int total = n->totalFrames();
  std::vector<Placement> placements;
  placements.reserve(n->children.size());
  auto self = shared_from_this();
  for (const auto& c : n->children) {
    Placement p;
    p.name = c->name;
    p.firstFrame = c->first == kEveryFrame ? 1 : c->first;
    // "Every frame" becomes 1 to total here, where the clip's length is known.
    p.lastFrame = c->last == kEveryFrame ? total : c->last;
    std::shared_ptr<const Node> child = c;
    // The callback owns both the state and the node it needs. It passes false because asButton
    // concerns the clip being built and not its children.
    p.make = [self, child] { return self->build(child, false); };
    placements.push_back(std::move(p));
  }
  clip->setTimeline(total, std::move(placements));
  if (n->play) clip->play();
  return clip;
}

std::shared_ptr<DisplayObject> SymbolLibrary::State::build(const std::shared_ptr<const Node>& n,
                                                           bool asButton) const {
  std::shared_ptr<DisplayObject> obj;
  switch (n->kind) {
    case Node::Kind::Art:
      // Returns before the common part below: unnamed art carries its position and style in its
      // fragment.
      return std::make_shared<Graphic>(n->art);
    case Node::Kind::Text: {
      auto t = std::make_shared<TextField>();
      t->box = n->box;
      t->multiline = n->multiline;
      t->setFormat(n->format);
      t->setText(n->text);
      obj = t;
      break;
    }
    case Node::Kind::Clip:
    case Node::Kind::Button:
      obj = buildClip(n, asButton);
      break;
    case Node::Kind::Hit: {
      auto clip = std::make_shared<MovieClip>();
      // The touch area is the rectangle around the shape, not its outline.
      clip->addChild(std::make_shared<HitArea>(n->art->logicalBounds()));
      obj = clip;
      break;
    }
    case Node::Kind::Instance: {
      // The model was loaded and checked when the placing file was.
      auto m = model(n->symbol);
      // Uses the button flag of the placing element. Name, matrix, alpha and visibility below also
      // come from that element, not from the placed file.
      obj = buildClip(m->root, n->asButton);
      break;
    }
  }
  obj->name = n->name;
  applyMatrix(*obj, n->matrix);
  obj->alpha = n->alpha;
  obj->visible = n->visible;
  return obj;
}

SymbolLibrary::SymbolLibrary(std::vector<std::filesystem::path> directories)
    : state_(std::make_shared<State>()) {
  state_->dirs = std::move(directories);
}
SymbolLibrary::~SymbolLibrary() = default;
// A library that has been moved from holds no state, so it may only be assigned to or destroyed.
SymbolLibrary::SymbolLibrary(SymbolLibrary&&) noexcept = default;
SymbolLibrary& SymbolLibrary::operator=(SymbolLibrary&&) noexcept = default;

// Each call builds a new clip from the shared model, named after the symbol. Throws SymbolError
// when the symbol or one it places cannot be loaded.
std::shared_ptr<MovieClip> SymbolLibrary::create(const std::string& name) const {
  auto m = state_->model(name);
  auto clip = state_->buildClip(m->root, false);
  clip->name = name;
  return clip;
}

namespace {

void placedSymbols(const Node& n, std::set<std::string>& out) {
  if (n.kind == Node::Kind::Instance) out.insert(n.symbol);
  for (const auto& c : n.children) placedSymbols(*c, out);
}

void measureArt(const Node& n) {
  if (n.art) (void)n.art->bounds();
  for (const auto& c : n.children) measureArt(*c);
}

// Calls fn with the model of the symbol and of every symbol it places, at
// any depth, each once.
void forEachReached(const SymbolLibrary::State& state, const std::string& name,
                    const std::function<void(const SymbolModel&)>& fn) {
  // The done set visits shared symbols once: if A places B and C and both place D, fn sees D a
  // single time.
  std::set<std::string> pending{name}, done;
  while (!pending.empty()) {
    std::string next = *pending.begin();
    pending.erase(pending.begin());
    if (!done.insert(next).second) continue;
    auto m = state.model(next);
    fn(*m);
    std::set<std::string> placed;
    placedSymbols(*m->root, placed);
    for (const auto& p : placed)
      if (!done.count(p)) pending.insert(p);
  }
}

}  // namespace

void SymbolLibrary::verify(const std::string& name) const {
  forEachReached(*state_, name, [](const SymbolModel& m) {
    // Gives the renderer the complete file from disk, not the fragments it was split into, so
    // faults in parts the walk skipped can show up too.
    std::ifstream in(m.file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()),
                                              bytes.size(), &err);
    if (!h) {
      // The message is copied before the error that owns it is freed.
      std::string why = err ? err->message : "unreadable SVG";
      if (err) g_error_free(err);
      throw SymbolError(m.file.string() + ": the renderer refuses it: " + why);
    }
    // Loading was the whole test; the handle is owned here and must be released.
    g_object_unref(h);
  });
}

// Loads the symbol and all it places and has their art measured ahead of use. Throws SymbolError
// like create.
void SymbolLibrary::preload(const std::string& name) const {
  forEachReached(*state_, name, [](const SymbolModel& m) { measureArt(*m.root); });
}

// Only looks for the file. It is not parsed, so create may still throw for a name that exists.
bool SymbolLibrary::has(const std::string& name) const {
  return !state_->fileOf(name).empty();
}

// Loads the symbol if needed and so can throw; nullopt means that the root has no viewBox.
std::optional<Rect> SymbolLibrary::viewBox(const std::string& name) const {
  return state_->model(name)->viewBox;
}

std::filesystem::path SymbolLibrary::fileOf(const std::string& name) const {
  return state_->fileOf(name);
}

std::vector<std::string> SymbolLibrary::names() const {
  // A set, so a name found in several directories is listed once and the result comes out sorted.
  std::set<std::string> out;
  for (const auto& d : state_->dirs) {
    std::error_code ec;
    // A directory that is missing or cannot be read sets the error code and is passed over.
    for (auto it = std::filesystem::directory_iterator(d, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
      auto p = it->path();
      // The same rule as for lookup, so files whose names could not be requested are not listed.
      if (p.extension() == ".svg" && State::validName(p.stem().string()))
        out.insert(p.stem().string());
    }
  }
  return {out.begin(), out.end()};
}

}  // namespace glimmer
