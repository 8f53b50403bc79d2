/*
 * Reads entries of a zip archive through libzip, from a file descriptor or from bytes in memory.
 * Both open functions end in a Handle that owns the libzip archive for the life of the ZipArchive.
 * Read looks an entry up, lets SizeProblem judge its declared sizes, and only then inflates it
 * into the caller's sink, counting the bytes as it goes.
 */
#include "apps/chart/xlsx_zip.h"

#include <unistd.h>
#include <zip.h>

#include "apps/chart/chart_import.h"

namespace chart {
namespace {

constexpr std::string_view kNotZip = "不是 XLSX 文件：文件不是 zip 压缩包";

std::string ZipErrorText(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  // The text belongs to e, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

std::string OpenProblem(int code) {
  if (code == ZIP_ER_NOZIP) return std::string(kNotZip);
  return "无法读取 XLSX 文件：" + ZipErrorText(code);
}

// "" when an entry of these declared sizes may be inflated.
std::string SizeProblem(const std::string& name, std::uint64_t size, std::uint64_t packed) {
  if (size > kMaxImportBytes)
    return "XLSX 文件中的 " + name + " 解压后有 " + std::to_string(size) +
           " 字节，超过了导入文件的上限 " + std::to_string(kMaxImportBytes >> 20) + " MB";
  // Dividing size avoids the overflow that multiplying packed could bring. At 2 MiB, 2097152 / 100
  // is 20971, so 20971 packed bytes pass and 20970 are refused. Entries up to 1 MiB are not judged
  // by ratio.
  if (size > kRatioFloorBytes && size / kMaxRatio > packed)
    return "XLSX 文件中的 " + name + " 的压缩比为 " +
           std::to_string(size / std::max<std::uint64_t>(packed, 1)) +
           ":1，远远超过电子表格的压缩比（上限 " + std::to_string(kMaxRatio) +
           ":1）：可能是压缩炸弹，不予读取";
  return {};
}

}  // namespace

struct ZipArchive::Handle {
  zip_t* zip = nullptr;
  ~Handle() {
    // Discarding closes the archive without writing anything back.
    if (zip) zip_discard(zip);
  }
};

ZipArchive::ZipArchive(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::OpenFd(int fd, std::string& error) {
  // libzip closes the descriptor it is given, so it gets a duplicate and the caller's stays open.
  const int copy = ::dup(fd);
  if (copy < 0) {
    error = OpenProblem(ZIP_ER_OPEN);
    return nullptr;
  }
  int code = 0;
  auto h = std::make_unique<Handle>();
  h->zip = zip_fdopen(copy, ZIP_RDONLY, &code);  // owns copy when it succeeds
  if (!h->zip) {
    ::close(copy);
    error = OpenProblem(code);
    return nullptr;
  }
  return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(h)));
}

std::unique_ptr<ZipArchive> ZipArchive::OpenBytes(std::string_view bytes, std::string& error) {
  zip_error_t e;
  zip_error_init(&e);
  // The 0 tells libzip not to free the buffer; it reads the caller's bytes in place.
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &e);
  auto h = std::make_unique<Handle>();
  if (src) h->zip = zip_open_from_source(src, ZIP_RDONLY, &e);
  if (!h->zip) {
    // The archive takes over the source only when opening succeeds; after a failure it is still
    // ours to free.
    if (src) zip_source_free(src);
    error = OpenProblem(zip_error_code_zip(&e));
    zip_error_fini(&e);
    return nullptr;
  }
  zip_error_fini(&e);
  return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(h)));
}

bool ZipArchive::Has(const std::string& name) const {
  return zip_name_locate(handle_->zip, name.c_str(), 0) >= 0;
}

std::uint64_t ZipArchive::Size(const std::string& name) const {
  zip_stat_t st;
  // 0 therefore stands for a missing entry and an unknown size as well as for an empty entry.
  if (zip_stat(handle_->zip, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return 0;
  return st.size;
}

std::string ZipArchive::Read(const std::string& name,
                             const std::function<bool(std::string_view chunk)>& sink) const {
  zip_stat_t st;
  if (zip_stat(handle_->zip, name.c_str(), 0, &st) != 0) return "XLSX 文件中没有 " + name;
  // An unknown packed size counts as 0, which makes SizeProblem refuse any entry above the ratio
  // floor.
  const std::uint64_t packed = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
  if (std::string e = SizeProblem(name, st.size, packed); !e.empty()) return e;
  zip_file_t* file = zip_fopen_index(handle_->zip, st.index, 0);
  if (!file) return "无法读取 XLSX 文件中的 " + name + "：" + zip_strerror(handle_->zip);
  std::string error;
  std::uint64_t total = 0;
  char buf[1 << 16];
  for (;;) {
    const zip_int64_t got = zip_fread(file, buf, sizeof buf);
    if (got < 0) {
      error = "XLSX 文件已损坏：" + name + "：" + zip_file_strerror(file);
      break;
    }
    if (got == 0) break;
    total += static_cast<std::uint64_t>(got);
    if (total > st.size) {  // more than declared: the sizes were forged
      error = "XLSX 文件已损坏：" + name + " 解压后比声明的大小大";
      break;
    }
    // Stopping early is no error here: Read answers "", and the sink's owner must remember why it
    // stopped.
    if (!sink({buf, static_cast<std::size_t>(got)})) break;
  }
  zip_fclose(file);
  return error;
}

}  // namespace chart
