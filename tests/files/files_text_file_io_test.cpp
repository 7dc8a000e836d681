#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "files/input_file_writer.h"
#include "files/save_temporaries.h"
#include "files/system_error_text.h"
#include "files/text_file_io.h"
#include "tests/support/fifo_reading.h"
#include "tests/support/platform_skips.h"
#include "tests/support/temporary_folder.h"

namespace offdesign::files {
namespace {

namespace fs = std::filesystem;

// The base class supplies path() and folder_; this class adds short names for the file helpers and
// the entry count with which tests detect leftovers.
class TextFileIo : public test::TemporaryFolderTest {
  protected:
    static void write(const fs::path& path, const std::string& bytes) {
        test::writeFile(path, bytes);
    }
    static std::string read(const fs::path& path) { return test::readFile(path); }
    // Every entry of the folder: a temporary file left behind shows here.
    std::size_t entryCount() const {
        // The iterator skips "." and ".." but lists other hidden names, so a leftover such as
        // ".a.iqx.tmp-12-3" is counted. It does not descend: a folder with a file inside counts as
        // one entry.
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }
};

TEST_F(TextFileIo, ReadsAWholeFile) {
    // The explicit length keeps the bytes after the NUL; without it the string would end after the
    // 5 bytes "1 a\r\n". The CR LF pair would reveal newline translation, and \xFF is not valid
    // UTF-8, so the read must pass bytes through unchanged.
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
    // Linux lets open() succeed on a folder for reading, so this case checks a failure that a test
    // of the open call alone would not notice.
    const FileContent folder = readWholeFile(folder_);
    ASSERT_TRUE(folder.error);
    EXPECT_NE(folder.error->find("это папка, а не файл"), std::string::npos);
}

TEST_F(TextFileIo, ReplacesAFileAndKeepsItsPermissions) {
    write(path("a.iqx"), "old contents");
    ::chmod(path("a.iqx").c_str(), 0640);
    // The mode 0640 set above differs from the 0600 that mkstemp gives and from the 0644 usual
    // under umask 022, so a replacement file has it just when the mode was carried over.
    EXPECT_FALSE(writeFileAtomically(path("a.iqx"), "new"));
    EXPECT_EQ(read(path("a.iqx")), "new");
    struct stat status {};
    ASSERT_EQ(::stat(path("a.iqx").c_str(), &status), 0);
    // The mask removes the file type bits: a regular file's st_mode of 0100640 becomes 0640.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(entryCount(), 1u);
}

TEST_F(TextFileIo, WritesThroughASymbolicLink) {
    write(path("target.iqx"), "old");
    // The link text is relative and is resolved against the folder of the link, not the working
    // directory of the test.
    fs::create_symlink("target.iqx", path("link.iqx"));
    EXPECT_FALSE(writeFileAtomically(path("link.iqx"), "new"));
    // A rename onto the link's own name would turn it into a regular file and leave "old" in the
    // target, so both halves are checked.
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
    OFFDESIGN_SKIP_WITHOUT_KERNEL_FILES();
    write(path("a.iqx"), "the old file, whole");
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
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
    // Zero entries show that the missing folder was not created on the way.
    EXPECT_EQ(entryCount(), 0u);
}

TEST_F(TextFileIo, RefusedSaveWritesNothing) {
    write(path("a.iqx"), "old");
    InputDataSet data;
    // The check mark has no code in Windows-1251, the one-byte encoding that the expected bytes
    // further down are in, so the data cannot be encoded and the save is refused before the old
    // file is touched.
    data.header.project = "✓";
    const SaveOutcome outcome = saveInputDataFile(path("a"), data, 1);
    ASSERT_TRUE(outcome.error);
    // The outcome carries the path with its extension, "a" having become "a.iqx", even though the
    // save failed.
    EXPECT_EQ(outcome.path, path("a.iqx"));
    EXPECT_EQ(read(path("a.iqx")), "old");
    EXPECT_EQ(entryCount(), 1u);

    data.header.project = "Проект";
    EXPECT_FALSE(saveInputDataFile(path("a.txt"), data, 1).error);
    // Eight bytes cover "1 " and the six letters of the project name at one byte per letter; in
    // UTF-8 the letters alone would take twelve. They are found in a.iqx because the chosen a.txt
    // had its extension replaced.
    EXPECT_EQ(read(path("a.iqx")).substr(0, 8), "1 \xCF\xF0\xEE\xE5\xEA\xF2");
    EXPECT_FALSE(fs::exists(path("a.txt")));
}

// An editor saves through a link: the link stays, and the file it names is written, even when
// that file does not exist yet.
TEST_F(TextFileIo, WritesThroughADanglingSymbolicLink) {
    fs::create_directory(path("sub"));
    // The chain runs chain.iqx, link.iqx, sub/target.iqx, and the last name does not exist yet.
    // Relative link texts count from the folder holding the link, while the absolute one made in
    // sub must be taken as it stands.
    fs::create_symlink("sub/target.iqx", path("link.iqx"));
    fs::create_symlink("link.iqx", path("chain.iqx"));
    fs::create_symlink(path("absolute.iqx"), path("sub/absolute-link.iqx"));

    EXPECT_FALSE(writeFileAtomically(path("chain.iqx"), "through two links"));
    EXPECT_FALSE(writeFileAtomically(path("sub/absolute-link.iqx"), "absolute"));

    EXPECT_TRUE(fs::is_symlink(path("chain.iqx")));
    EXPECT_TRUE(fs::is_symlink(path("link.iqx")));
    EXPECT_TRUE(fs::is_symlink(path("sub/absolute-link.iqx")));
    EXPECT_EQ(read(path("sub/target.iqx")), "through two links");
    EXPECT_EQ(read(path("absolute.iqx")), "absolute");
    // The four are sub, link.iqx, chain.iqx and absolute.iqx; what lies inside sub is not counted.
    EXPECT_EQ(entryCount(), 4u);
}

TEST_F(TextFileIo, SymbolicLinkLoopIsReportedInRussian) {
    fs::create_symlink("b.iqx", path("a.iqx"));
    fs::create_symlink("a.iqx", path("b.iqx"));
    const auto error = writeFileAtomically(path("a.iqx"), "new");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Не удалось записать файл «" + path("a.iqx").string() +
                          "»: символические ссылки образуют петлю.");
    // is_symlink() looks at the link itself, so it works here, where following a.iqx to b.iqx and
    // back would fail.
    EXPECT_TRUE(fs::is_symlink(path("a.iqx")));
    EXPECT_EQ(entryCount(), 2u);
}

// Editors refuse to replace a file whose owner may not write it; decided from the mode bits, so
// that root, to whom access() grants everything, is refused as well.
TEST_F(TextFileIo, ReadOnlyFileIsNotReplaced) {
    write(path("a.iqx"), "kept");
    ::chmod(path("a.iqx").c_str(), 0444);
    fs::create_symlink("a.iqx", path("link.iqx"));
    for (const char* name : {"a.iqx", "link.iqx"}) {
        // A rename needs write permission on the folder, not on the file it replaces, so the 0444
        // mode has to be checked explicitly. Through the link the refusal comes from the target's
        // mode, yet the message names the path that was chosen.
        const auto error = writeFileAtomically(path(name), "new");
        ASSERT_TRUE(error) << name;
        EXPECT_EQ(*error, "Не удалось записать файл «" + path(name).string() +
                              "»: файл доступен только для чтения.");
    }
    EXPECT_EQ(read(path("a.iqx")), "kept");
    struct stat status {};
    ASSERT_EQ(::stat(path("a.iqx").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0444u);
    EXPECT_EQ(entryCount(), 2u);
}

// Saves killed halfway leave their temporaries; the next save into the folder removes those of
// processes that have ended, and nothing else: least of all what other programs left there in
// names of their own.
TEST_F(TextFileIo, SaveRemovesTemporariesOfEndedProcessesOnly) {
    OFFDESIGN_SKIP_WITHOUT_PROCESSES();
    const std::string ended = std::to_string(test::pidOfAnEndedProcess());
    const std::string running = std::to_string(::getpid());
    const std::string parent = std::to_string(::getppid());
    const std::string ours = ".offdesign-tmp-";
    const std::string random = "-0123456789abcdef-";
    const std::vector<std::string> stale = {
        ours + ended + random + "a.iqx",
        ours + ended + "-ffffffffffffffff-отчёт.rqx",
        ours + ended + random + "b",
    };
    const std::vector<std::string> kept = {
        ours + running + random + "a.iqx",            // this process, still running
        ours + parent + random + "a.iqx",             // another process that runs
        ".notes.txt.tmp-" + ended + "-1",             // another program's, of an ended process
        ".a.iqx.tmp-" + ended + "-123",               //
        ours + ended + "-0123456789abcdeF-a.iqx",     // not a name of ours: the random part
        ours + ended + "-0123456789abcde-a.iqx",      //
        ours + ended + "-0123456789abcdef0-a.iqx",    //
        ours + ended + random,                        // no file name
        ours + ended + "-0123456789abcdef_a.iqx",     //
        ours + "-" + ended + random + "a.iqx",        // no process id
        ours + "0" + random + "a.iqx",                // no process has pid 0
        "offdesign-tmp-" + ended + random + "a.iqx",  // not hidden
    };
    for (const std::string& name : stale) write(path(name), "half");
    for (const std::string& name : kept) write(path(name), "someone's");
    fs::create_directory(path(ours + ended + random + "folder"));
    fs::create_symlink("a.iqx", path(ours + ended + random + "link"));

    EXPECT_FALSE(writeFileAtomically(path("a.iqx"), "new"));

    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(path(name))) << name;
    for (const std::string& name : kept) EXPECT_EQ(read(path(name)), "someone's") << name;
    EXPECT_TRUE(fs::is_directory(path(ours + ended + random + "folder")));
    EXPECT_TRUE(fs::is_symlink(path(ours + ended + random + "link")));
    EXPECT_EQ(read(path("a.iqx")), "new");
    EXPECT_EQ(entryCount(), kept.size() + 3);
}

// The temporary takes the program's prefix and a random part beside the name, and the name is
// cut where the whole would be longer than a name may be: every name that can be saved can be.
TEST_F(TextFileIo, LongestNameIsSavedThroughItsTemporary) {
    const std::string longest = std::string(245, 'a') + "ё.iqx";  // 251 bytes
    const fs::path temporary = temporaryNameBeside(path(longest), 0xABCDEF);
    const std::string name = temporary.filename().string();
    EXPECT_EQ(name.rfind(".offdesign-tmp-" + std::to_string(::getpid()) + "-0000000000abcdef-a", 0),
              0u)
        << name;
    EXPECT_LE(name.size(), 255u);
    EXPECT_EQ(writerOfTemporary(name), ::getpid());
    EXPECT_FALSE(writeFileAtomically(path(longest), "new"));
    EXPECT_EQ(read(path(longest)), "new");
    EXPECT_EQ(entryCount(), 1u);
    // A name cut in the middle of a two-byte letter leaves the whole letter out.
    const std::size_t room =
        255 - (".offdesign-tmp-" + std::to_string(::getpid()) + "-0000000000000001-").size();
    const std::string cut =
        temporaryNameBeside(path(std::string(room - 1, 'a') + "ёё"), 1).filename().string();
    EXPECT_EQ(cut.size(), 254u);
    EXPECT_EQ(cut.back(), 'a');
}

TEST_F(TextFileIo, NameThatIsNoFileIsRefusedBeforeAnExtensionIsAdded) {
    fs::create_directory(path("dir"));
    const std::string dir = path("dir").string();
    // The last component of these paths is empty, "." or "..". Adding the extension first would
    // hide that: "dir/" would become "dir/.iqx", a valid hidden file inside the folder.
    for (const std::string& chosen :
         {std::string(), dir + "/", dir + "/.", dir + "/..", dir + "//"}) {
        EXPECT_EQ(withForcedExtension(chosen, ".iqx"), fs::path(chosen)) << chosen;
        const SaveOutcome outcome = saveInputDataFile(chosen, InputDataSet{}, 0);
        ASSERT_TRUE(outcome.error) << chosen;
        EXPECT_EQ(*outcome.error,
                  "Не удалось записать файл «" + chosen + "»: не указано имя файла.");
        // outputNameProblem() gives the bare reason, without the sentence and path that a failed
        // save puts around it. For a usable name it returns an empty optional, even when no such
        // file exists, as with "a" below.
        EXPECT_EQ(outputNameProblem(chosen), "не указано имя файла") << chosen;
    }
    EXPECT_FALSE(outputNameProblem(dir + "/a"));
    EXPECT_TRUE(fs::is_empty(path("dir")));
    EXPECT_EQ(entryCount(), 1u);
}

TEST_F(TextFileIo, FailuresOfThePathAreReportedInRussian) {
    write(path("file"), "x");
    const struct {
        fs::path name;
        const char* reason;
    } cases[] = {
        {path("file") / "a.iqx", "часть пути не является папкой"},
        {path(std::string(300, 'a') + ".iqx"), "слишком длинное имя"},
        {path("missing") / "a.iqx", "нет такого файла или папки"},
    };
    for (const auto& c : cases) {
        const auto error = writeFileAtomically(c.name, "x");
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(*error, "Не удалось записать файл «" + c.name.string() + "»: " + c.reason + ".");
    }
}

// A file over the limit is refused from its size, before a byte of it is held in memory.
TEST_F(TextFileIo, OversizedFileIsRefusedBeforeItIsRead) {
    { std::ofstream(path("big.iqx"), std::ios::binary); }
    // Extending with truncate() makes a sparse file, so the size is one byte over the limit
    // without that much data being written to disk.
    ASSERT_EQ(::truncate(path("big.iqx").c_str(), static_cast<off_t>(kMaxFileBytes) + 1), 0);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const FileContent content = readWholeFile(path("big.iqx"));
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    ASSERT_TRUE(content.error);
    EXPECT_EQ(*content.error,
              "Не удалось открыть файл «" + path("big.iqx").string() + "»: файл больше 64 МБ.");
    EXPECT_TRUE(content.bytes.empty());
    // On Linux ru_maxrss is the peak resident size in kilobytes and does not drop when memory is
    // freed, so a buffer released before the return can still show. The bound of 16 MB is far
    // below the 64 MB limit.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024) << "kilobytes";
}

using test::readFifo;
using test::readToEnd;
using test::typeOf;

// A rename over a device or a FIFO would put a regular file in its place (as root, over
// /dev/null itself); such targets are written in place, as `cat > PATH` writes them.
TEST_F(TextFileIo, DeviceAndFifoAreWrittenInPlaceAndKeepTheirType) {
    OFFDESIGN_SKIP_WITHOUT_KERNEL_FILES();
    const std::string bytes(200 * 1024, 'x');  // more than a pipe holds at once
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_symlink("fifo", path("fifo-link.pdf"));
    fs::create_symlink("/dev/null", path("null-link.pdf"));
    // A device node of its own where the system allows one (root, as CI runs), else /dev/null.
    const bool ownDevice = ::mknod(path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const fs::path device = ownDevice ? path("null") : fs::path("/dev/null");

    for (const fs::path& name : {path("fifo"), path("fifo-link.pdf")}) {
        SCOPED_TRACE(name.string());
        EXPECT_TRUE(savedInPlace(name));
        auto received = std::async(std::launch::async, [&] { return readFifo(path("fifo")); });
        EXPECT_FALSE(writeFileAtomically(name, bytes, PipeReader::Await));
        EXPECT_EQ(received.get(), bytes);
    }
    for (const fs::path& name : {device, path("null-link.pdf")}) {
        SCOPED_TRACE(name.string());
        EXPECT_TRUE(savedInPlace(name));
        EXPECT_FALSE(writeFileAtomically(name, bytes));
    }
    EXPECT_EQ(typeOf(path("fifo")), S_IFIFO);
    EXPECT_EQ(typeOf(device), S_IFCHR);
    EXPECT_EQ(typeOf("/dev/null"), S_IFCHR);
    EXPECT_TRUE(fs::is_symlink(path("fifo-link.pdf")));
    EXPECT_TRUE(fs::is_symlink(path("null-link.pdf")));
    EXPECT_EQ(entryCount(), ownDevice ? 4u : 3u);  // no temporary left, nothing new
    EXPECT_FALSE(savedInPlace(path("a.pdf")));
}

// /dev/stdout and /dev/fd/N lead to /proc/self/fd/N, whose link text ("pipe:[1234]") names no
// path: the kernel resolves them on opening.
TEST_F(TextFileIo, DescriptorLinksOfProcAreWrittenThrough) {
    OFFDESIGN_SKIP_WITHOUT_KERNEL_FILES();
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    auto received = std::async(std::launch::async, readToEnd, ends[0]);
    for (const std::string folder : {"/proc/self/fd/", "/dev/fd/"}) {
        const fs::path name = folder + std::to_string(ends[1]);
        EXPECT_TRUE(savedInPlace(name)) << name;
        EXPECT_FALSE(writeFileAtomically(name, folder)) << name;
    }
    ::close(ends[1]);
    EXPECT_EQ(received.get(), "/proc/self/fd//dev/fd/");
    ::close(ends[0]);
}

TEST_F(TextFileIo, WhatCannotTakeTheBytesInPlaceIsReportedInRussian) {
    OFFDESIGN_SKIP_WITHOUT_KERNEL_FILES();
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    const int socketDescriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketName = path("socket").string();
    ASSERT_LT(socketName.size(), sizeof address.sun_path);
    socketName.copy(address.sun_path, socketName.size());
    ASSERT_EQ(::bind(socketDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address),
              0);
    const struct {
        fs::path name;
        const char* reason;
    } cases[] = {
        // The window requires a reader rather than hang on a pipe nobody reads.
        {path("fifo"), "канал никто не читает"},
        {path("socket"), "это сокет, в него нельзя записать файл"},
        {"/dev/full", "нет места на устройстве"},
    };
    for (const auto& c : cases) {
        const auto error = writeFileAtomically(c.name, "bytes");
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(*error, "Не удалось записать файл «" + c.name.string() + "»: " + c.reason + ".");
    }
    ::close(socketDescriptor);
    EXPECT_EQ(typeOf(path("fifo")), S_IFIFO);
    EXPECT_EQ(typeOf(path("socket")), S_IFSOCK);
    EXPECT_EQ(entryCount(), 2u);
}

// A reader that goes away halfway would end the program with SIGPIPE; the save fails instead.
TEST_F(TextFileIo, ReaderThatClosesThePipeEarlyIsAFailureNotTheProgramsEnd) {
    OFFDESIGN_SKIP_WITHOUT_KERNEL_FILES();
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    auto reader = std::async(std::launch::async, [&] {
        const int descriptor = ::open(path("fifo").c_str(), O_RDONLY);
        char first = 0;
        const bool got = descriptor >= 0 && ::read(descriptor, &first, 1) == 1;
        ::close(descriptor);
        return got;
    });
    const auto error =
        writeFileAtomically(path("fifo"), std::string(1024 * 1024, 'x'), PipeReader::Await);
    EXPECT_TRUE(reader.get());
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Не удалось записать файл «" + path("fifo").string() +
                          "»: читающая программа закрыла канал.");
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0) << "no signal is left pending";
}

TEST(SystemErrorText, EveryReasonIsRussianWithTheNumberOfAnUnknownOne) {
    for (const int number :
         {ENOENT,    ENOTDIR,     EISDIR,       EACCES,     EPERM,     EROFS,    ENOSPC,
          EDQUOT,    EFBIG,       ENAMETOOLONG, EIO,        EMFILE,    EPIPE,    ENFILE,
          ENOTEMPTY, EEXIST,      ELOOP,        EBUSY,      ETXTBSY,   EXDEV,    ENOMEM,
          EINVAL,    EAGAIN,      EINTR,        ENXIO,      ENODEV,    ESTALE,   EOVERFLOW,
          EMLINK,    EBADF,       ENOLCK,       EOPNOTSUPP, ETIMEDOUT, ENOTCONN, EREMOTEIO,
          ENOMEDIUM, EMEDIUMTYPE, ECANCELED,    0,          -1,        4095}) {
        // The values 0, -1 and 4095 stand for numbers without a wording of their own. The Latin
        // search may go byte by byte because UTF-8 encodes other letters with bytes of 0x80 and
        // above.
        const std::string text = systemErrorText(number);
        SCOPED_TRACE(number);
        EXPECT_FALSE(text.empty());
        // Cyrillic letters, and no Latin ones that the system's English would bring.
        EXPECT_NE(text.find("\xD0"), std::string::npos) << text;
        EXPECT_EQ(text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
                  std::string::npos)
            << text;
    }
    EXPECT_EQ(systemErrorText(ELOOP), "символические ссылки образуют петлю");
    EXPECT_EQ(systemErrorText(4095), "системная ошибка № 4095");
}

TEST(ForcedExtension, ReplacesTheFileNamesExtensionOrAppendsIt) {
    // Just the last extension of the file name changes: "a.b.txt" keeps ".b", the dot in "dir.v2"
    // is left alone, and the lone dot of "report." counts as an empty extension.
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
