#include <gtest/gtest.h>

#include <string>

#include "platform/net/HttpClient.h"

namespace glimmer {
namespace {

using namespace std::string_literals;

// The start of a PNG of w x h pixels: signature and IHDR, nothing decodable.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
  auto be = [](std::uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  return "\x89PNG\r\n\x1a\n"s + be(13) + "IHDR" + be(w) + be(h) + "\x08\x06\x00\x00\x00"s;
}

TEST(PictureSize, HeadersAnnounceTheirSizeAndCutOrForeignBytesAnnounceNothing) {
  EXPECT_EQ(pictureSize(pngHeader(120, 90)), (std::pair<std::uint32_t, std::uint32_t>{120, 90}));
  // JPEG: start of image, an APP0 segment, a fill byte, then a baseline frame of 512 x 256.
  const std::string jpeg =
      "\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
      "\xff\xff\xc0\x00\x11\x08\x01\x00\x02\x00\x03"s;
  EXPECT_EQ(pictureSize(jpeg), (std::pair<std::uint32_t, std::uint32_t>{512, 256}));
  // A Huffman table (C4) before the frame is skipped, not taken for it.
  const std::string huffmanFirst =
      "\xff\xd8\xff\xc4\x00\x04\x00\x00\xff\xc2\x00\x11\x08\x00\x20\x00\x40"s;
  EXPECT_EQ(pictureSize(huffmanFirst), (std::pair<std::uint32_t, std::uint32_t>{64, 32}));
  for (const std::string& bytes : {pngHeader(1, 1).substr(0, 20), jpeg.substr(0, 25),
                                   "\xff\xd8\xff\xe0\x00\x01"s, "GIF89a"s, ""s})
    EXPECT_FALSE(pictureSize(bytes)) << bytes.size() << " bytes";
}

TEST(PictureSize, AVastAnnouncedPictureIsRefusedBeforeDecoding) {
  std::string error;
  EXPECT_FALSE(decodePicture(pngHeader(60000, 60000), error));
  EXPECT_EQ(error, "picture of 60000x60000 pixels refused");
  EXPECT_FALSE(decodePicture(pngHeader(0, 10), error));
  EXPECT_FALSE(decodePicture(pngHeader(100, 100), error, 99 * 100));
  EXPECT_EQ(error, "picture of 100x100 pixels refused");
  EXPECT_FALSE(decodePicture("plain text", error));
  EXPECT_NE(error.find("not a picture"), std::string::npos);
}

}  // namespace
}  // namespace glimmer
