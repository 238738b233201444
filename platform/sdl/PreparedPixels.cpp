// A prepared screen's pixels as bytes, so a later run can read them back
// instead of drawing the art again.
#include <zlib.h>

#include <cstring>
#include <istream>
#include <ostream>

#include "platform/sdl/StageRenderer.h"

namespace glimmer {

namespace {

constexpr char kMagic[] = "glimmerlot prepared pixels 1\n";
constexpr char kEnd[] = "end\n";

// Everything after the magic line goes through a checksum, written before
// the end marker: a file changed on disk is refused, not shown.
struct Writer {
  std::ostream& out;
  uLong crc = crc32(0, nullptr, 0);
  // Does not check the stream: a failed write leaves its state bad, which write() returns at the
  // end.
  void bytes(const void* p, std::size_t n) {
    out.write(static_cast<const char*>(p), static_cast<std::streamsize>(n));
    crc = crc32_z(crc, static_cast<const Bytef*>(p), n);
  }
  // Stores the value's bytes as they lie in memory, so the file follows this machine's byte order.
  // Callers cast to fixed-width types where the width matters, and Reader::get() must name the
  // same types in the same order.
  template <typename T>
  void put(const T& v) {
    bytes(&v, sizeof v);
  }
};

struct Reader {
  std::istream& in;
  uLong crc = crc32(0, nullptr, 0);
  // A short read fails before the checksum takes anything in, so the checksum covers only bytes
  // that arrived whole.
  bool bytes(void* p, std::size_t n) {
    if (!in.read(static_cast<char*>(p), static_cast<std::streamsize>(n))) return false;
    crc = crc32_z(crc, static_cast<const Bytef*>(p), n);
    return true;
  }
  template <typename T>
  bool get(T& v) {
    return bytes(&v, sizeof v);
  }
};

// Larger than any screen's piece: a corrupt size is refused before memory is taken for it.
constexpr std::int32_t kMaxSide = 16384;

}  // namespace

// A piece that still holds its leaf has not been made yet; read() clears the leaf once it has
// supplied the pixels.
bool StageRenderer::Prepared::ready() const {
  for (const auto& p : pieces_)
    if (p->leaf) return false;
  return true;
}

// Refuses before the first byte goes out when a piece is unfinished or has a zero art hash, which
// read() would not accept either.
bool StageRenderer::Prepared::write(std::ostream& out) const {
  if (!ready()) return false;
  for (const auto& p : pieces_)
    if (!p->artHash) return false;
  // The array's size counts its terminating zero, which is left out of the file.
  out.write(kMagic, sizeof kMagic - 1);
  Writer w{out};
  w.put(static_cast<std::uint64_t>(pieces_.size()));
  for (const auto& p : pieces_) {
    w.put(p->artHash), w.put(p->scale), w.put(p->key.colorKey);
    // A piece that drew nothing is just its identity and a zero here; read() skips to the next
    // piece on it.
    const std::uint8_t has = p->made.raster ? 1 : 0;
    w.put(has);
    if (!has) continue;
    const Raster& r = *p->made.raster;
    const TexturePixels& px = p->made.pixels;
    w.put(r.local.x), w.put(r.local.y), w.put(r.local.width), w.put(r.local.height);
    w.put(r.scale);
    w.put(static_cast<std::int32_t>(r.left)), w.put(static_cast<std::int32_t>(r.top));
    // A raster may exist without a visible pixel: it is stored as 0 x 0 and no pixel bytes follow.
    const std::int32_t width = px.pixels() ? px.width : 0, height = px.pixels() ? px.height : 0;
    w.put(static_cast<std::int32_t>(px.left)), w.put(static_cast<std::int32_t>(px.top));
    w.put(width), w.put(height), w.put(static_cast<std::uint8_t>(px.opaque));
    if (width > 0) w.bytes(px.pixels(), px.bytes());
  }
  // uLong can be wider than the 32 bits of a CRC. The sum goes straight to the stream, so it is
  // not part of itself.
  const std::uint32_t crc = static_cast<std::uint32_t>(w.crc);
  out.write(reinterpret_cast<const char*>(&crc), sizeof crc);
  out.write(kEnd, sizeof kEnd - 1);
  return static_cast<bool>(out);
}

// Everything is gathered in a local list and handed to the pieces only after the last check, so a
// failed read leaves them as they were and they can still be drawn from their art.
bool StageRenderer::Prepared::read(std::istream& in) {
  char magic[sizeof kMagic - 1];
  std::uint64_t count = 0;
  if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return false;
  Reader rd{in};
  if (!rd.get(count) || count != pieces_.size()) return false;
  std::vector<MadePixels> made(pieces_.size());
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& p = *pieces_[i];
    std::uint64_t hash = 0, colorKey = 0;
    double scale = 0;
    std::uint8_t has = 0;
    if (!rd.get(hash) || !rd.get(scale) || !rd.get(colorKey) || !rd.get(has)) return false;
    // The file must describe the same pieces in the same order. The scale is compared exactly,
    // which works because its bits were stored unrounded.
    if (!p.artHash || hash != p.artHash || scale != p.scale || colorKey != p.key.colorKey)
      return false;
    if (!has) continue;
    Raster r;
    std::int32_t left = 0, top = 0, pl = 0, pt = 0, w = 0, h = 0;
    std::uint8_t opaque = 0;
    if (!rd.get(r.local.x) || !rd.get(r.local.y) || !rd.get(r.local.width) ||
        !rd.get(r.local.height) || !rd.get(r.scale) || !rd.get(left) || !rd.get(top) ||
        !rd.get(pl) || !rd.get(pt) || !rd.get(w) || !rd.get(h) || !rd.get(opaque))
      return false;
    // Both sides are zero or neither is: 0 x 5 is refused, 0 x 0 is a raster without pixels.
    if (w < 0 || h < 0 || w > kMaxSide || h > kMaxSide || (w == 0) != (h == 0)) return false;
    r.left = left, r.top = top;
    MadePixels& m = made[i];
    if (w > 0) {
      CairoSurface s = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
      // Rows lie packed in the file, so one read can fill the surface only if its rows have no
      // padding: 100 pixels wide must mean a stride of 400 bytes.
      if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS ||
          cairo_image_surface_get_stride(s.get()) != w * 4)
        return false;
      // Cairo wants a flush before its memory is touched directly, and to be told afterwards that
      // it changed.
      cairo_surface_flush(s.get());
      if (!rd.bytes(cairo_image_surface_get_data(s.get()), static_cast<std::size_t>(w) * h * 4))
        return false;
      cairo_surface_mark_dirty(s.get());
      m.pixels.surface = std::move(s);
      m.pixels.left = pl, m.pixels.top = pt, m.pixels.width = w, m.pixels.height = h;
      m.pixels.opaque = opaque != 0;
    }
    m.raster = std::move(r);
  }
  std::uint32_t crc = 0;
  char end[sizeof kEnd - 1];
  // Read past the Reader, so that its running sum still covers exactly what the writer's did.
  if (!in.read(reinterpret_cast<char*>(&crc), sizeof crc) ||
      crc != static_cast<std::uint32_t>(rd.crc))
    return false;
  if (!in.read(end, sizeof end) || std::memcmp(end, kEnd, sizeof end) != 0) return false;
  // Nothing can fail from here on, so the pieces change all together or not at all.
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    pieces_[i]->made = std::move(made[i]);
    pieces_[i]->leaf = nullptr;
  }
  return true;
}

}  // namespace glimmer
