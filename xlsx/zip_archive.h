#pragma once
// The parts of a .xlsx file (a zip archive) read from memory, each streamed in chunks and
// bounded: nothing is sized by what the archive claims, so that an archive whose parts unpack to
// gigabytes (a zip bomb) costs no more than the limit allows. Internal to the xlsx library.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace offdesign::xlsx {

class ZipArchive {
  public:
    // Opens the archive held in `bytes`, which must outlive it. `unpackedBudget` bounds the
    // bytes all its parts may unpack to together. Nothing and `error` set (Russian) when the
    // bytes are not a zip archive or its directory is damaged.
    static std::unique_ptr<ZipArchive> open(std::string_view bytes, std::size_t unpackedBudget,
                                            std::string& error);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Whether the archive has a part of that name (without a leading "/", letter case ignored,
    // as Excel ignores it).
    bool has(const std::string& name) const;

    // Gives the part's bytes to `consume` in chunks, in order; `consume` returns false to stop
    // early (then the rest is not unpacked). The Russian reason of a failure: no such part, a part
    // that unpacks to more than `partLimit` bytes or beyond the archive's budget, damaged or
    // encrypted data, a method of compression the library lacks.
    std::optional<std::string> read(const std::string& name, std::size_t partLimit,
                                    const std::function<bool(std::string_view)>& consume);

  private:
    struct Handle;
    explicit ZipArchive(std::unique_ptr<Handle> handle, std::size_t budget);
    std::unique_ptr<Handle> handle_;
    std::size_t budget_;
    std::size_t remaining_;
};

}  // namespace offdesign::xlsx
