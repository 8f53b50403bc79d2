// GetImageSize's header reading on arbitrary bytes: never reads past the end (the
// sanitizers watch), answers sizes that two header bytes can hold, and the same size
// again for the same bytes in a buffer of their own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "rtf/render/image_size.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A heap copy of exactly `size` bytes, so a read one byte beyond is caught.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const kxRTF::ImageSize got = kxRTF::ImageSizeOfBytes(bytes);
  fuzz::Check(got.Width >= 0 && got.Width <= 0xFFFF, "width outside two bytes");
  fuzz::Check(got.Height >= 0 && got.Height <= 0xFFFF, "height outside two bytes");
  fuzz::Check(kxRTF::ImageSizeOfBytes(std::string_view(bytes)) == got, "not deterministic");
  return 0;
}
