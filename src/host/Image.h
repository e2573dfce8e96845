#pragma once
// Decoding and encoding of pictures (PNG, JPEG) into plain RGBA pixels, rows from the top.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nf::host {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, first row at the top
};

/// Reads a picture file; nullopt (with the reason in *error) when it is missing or cannot be decoded.
std::optional<Image> loadImage(const std::string& path, std::string* error = nullptr);
/// Decodes a picture held in memory.
std::optional<Image> decodeImage(const void* data, std::size_t size, std::string* error = nullptr);
/// Lets go of what decoding kept for the calling thread (its last error): a thread of our own that decoded calls it
/// before it ends.
void endDecodingThread();
/// Writes RGBA pixels as a PNG file; false (with the reason in *error) on failure.
bool savePng(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace nf::host
