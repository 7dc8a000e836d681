/*
 * Checks reading, atomic replacing and saving of files in a fresh temporary folder, and the rule
 * that forces an output extension. SetUp creates the folder before a fixture test and TearDown
 * removes it with its contents, so the tests share no files. Failures come back as an optional
 * Russian text, empty on success, and the entry count then shows whether a temporary file was left
 * behind. The extension test works on names alone and needs no folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/input_file_writer.h"
#include "files/text_file_io.h"

namespace offdesign::files {
namespace {

namespace fs = std::filesystem;

// Owns the temporary folder of one test. The file helpers use plain streams rather than the code
// under test, so a fault there cannot hide itself in the comparison.
class TextFileIo : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp() overwrites the six X characters in place, so it needs a writable buffer, and
        // afterwards pattern holds the real folder name.
        std::string pattern = testing::TempDir() + "offdesign-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path path(const std::string& name) const { return folder_ / name; }
    static void write(const fs::path& path, const std::string& bytes) {
        // The unnamed stream is closed at the end of the statement, so the bytes are in the file
        // before the next call reads it. Binary mode keeps them unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& path) {
        // A file that cannot be opened reads as an empty string, so a comparison with non-empty
        // expected text also proves that the file exists.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every entry of the folder: a temporary file left behind shows here.
    std::size_t entryCount() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

TEST_F(TextFileIo, ReadsAWholeFile) {
    // The length of 7 is given because the text contains a NUL, at which a plain C string would
    // stop.
    const std::string bytes("1 a\r\n\0\xFF", 7);
    write(path("a.iqx"), bytes);
    const FileContent content = readWholeFile(path("a.iqx"));
    EXPECT_FALSE(content.error);
    EXPECT_EQ(content.bytes, bytes);
}

TEST_F(TextFileIo, NamesTheFileAndTheReasonWhenItCannotRead) {
    const FileContent missing = readWholeFile(path("нет.iqx"));
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(*missing.error, "Не удалось открыть файл «" + path("нет.iqx").string() +
                                  "»: нет такого файла или папки.");
    const FileContent folder = readWholeFile(folder_);
    ASSERT_TRUE(folder.error);
    EXPECT_NE(folder.error->find("это папка, а не файл"), std::string::npos);
}

TEST_F(TextFileIo, ReplacesAFileAndKeepsItsPermissions) {
    write(path("a.iqx"), "old contents");
    ::chmod(path("a.iqx").c_str(), 0640);
    EXPECT_FALSE(writeFileAtomically(path("a.iqx"), "new"));
    EXPECT_EQ(read(path("a.iqx")), "new");
    struct stat status {};
    ASSERT_EQ(::stat(path("a.iqx").c_str(), &status), 0);
    // Masking leaves the permission bits; 0640 must have been copied from the replaced file, as a
    // new one would usually get another mode.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(entryCount(), 1u);
}

TEST_F(TextFileIo, WritesThroughASymbolicLink) {
    write(path("target.iqx"), "old");
    fs::create_symlink("target.iqx", path("link.iqx"));
    EXPECT_FALSE(writeFileAtomically(path("link.iqx"), "new"));
    // The link has to survive: replacing it by a rename would leave the target with its old text.
    EXPECT_TRUE(fs::is_symlink(path("link.iqx")));
    EXPECT_EQ(read(path("target.iqx")), "new");
}

// The rename at the end fails: a folder that holds a file stands where the file should go.
TEST_F(TextFileIo, FailedReplaceLeavesTheOldEntryAndNoTemporaryFile) {
    fs::create_directory(path("a.iqx"));
    write(path("a.iqx") / "inside", "kept");
    const auto error = writeFileAtomically(path("a.iqx"), "new");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error,
              "Не удалось записать файл «" + path("a.iqx").string() + "»: это папка, а не файл.");
    EXPECT_EQ(read(path("a.iqx") / "inside"), "kept");
    EXPECT_EQ(entryCount(), 1u);
}

// The disk fills up halfway through: simulated by a file size limit.
TEST_F(TextFileIo, WriteThatRunsOutOfSpaceLeavesTheOldFileIntact) {
    write(path("a.iqx"), "the old file, whole");
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // With SIGXFSZ ignored, exceeding this soft limit makes write() fail with EFBIG, so 1000 bytes
    // cannot fit. The hard limit stays as it was, which permits the restore after the call.
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto error = writeFileAtomically(path("a.iqx"), std::string(1000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(error);
    EXPECT_NE(error->find("файл слишком велик"), std::string::npos) << *error;
    EXPECT_EQ(read(path("a.iqx")), "the old file, whole");
    EXPECT_EQ(entryCount(), 1u);
}

TEST_F(TextFileIo, FolderThatDoesNotExistIsReported) {
    const auto error = writeFileAtomically(path("missing") / "a.iqx", "x");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("нет такого файла или папки"), std::string::npos);
    EXPECT_EQ(entryCount(), 0u);
}

TEST_F(TextFileIo, RefusedSaveWritesNothing) {
    write(path("a.iqx"), "old");
    InputDataSet data;
    // Windows-1251 cannot express this character, so the save fails during encoding and a.iqx
    // keeps its old bytes.
    data.header.project = "✓";
    const SaveOutcome outcome = saveInputDataFile(path("a"), data, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.path, path("a.iqx"));
    EXPECT_EQ(read(path("a.iqx")), "old");
    EXPECT_EQ(entryCount(), 1u);

    data.header.project = "Проект";
    EXPECT_FALSE(saveInputDataFile(path("a.txt"), data, 1).error);
    // The digit, the space and six one-byte letters make up the eight bytes compared.
    EXPECT_EQ(read(path("a.iqx")).substr(0, 8), "1 \xCF\xF0\xEE\xE5\xEA\xF2");
    EXPECT_FALSE(fs::exists(path("a.txt")));
}

TEST(ForcedExtension, ReplacesTheFileNamesExtensionOrAppendsIt) {
    // The pairs cover a missing, a foreign, an equal and an empty extension, a second dot in the
    // name, a dot in the folder and an upper-case extension.
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"report", "report.rqx"},
        {"report.txt", "report.rqx"},
        {"report.rqx", "report.rqx"},
        {"report.", "report.rqx"},
        {"a.b.txt", "a.b.rqx"},
        {"dir.v2/report", "dir.v2/report.rqx"},
        {"/home/u/отчёт.RQX", "/home/u/отчёт.rqx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withForcedExtension(c.chosen, ".rqx"), fs::path(c.written)) << c.chosen;
    }
}

}  // namespace
}  // namespace offdesign::files
