// Store files the library did not expect: damaged, read-only, written by a
// newer version, empty, another program's, locked by another writer.
#include <windows.h>

#include "marl_fixture.h"
#include "support/foreign_database.h"

namespace marltest {
namespace {

class MarlStoreTest : public MarlTest {
protected:
    // A master store with one key, written and closed by an earlier load, so
    // that the file is complete on disk and nothing holds it open.
    void makeClosedMasterStore() {
        NLXSession s = open();
        ASSERT_EQ(api().set(s, "CODE", "Key", "value"), MARL_OK);
        close(s);
        unload();
        ASSERT_FALSE(fileExists(masterFile() + "-wal")) << "the last close folds the journal into the file";
    }
    // The same bytes at both stores' paths, then a fresh load of the library.
    void loadWithStoreFiles(const std::string& bytes) {
        root().makeDirectory(kCacheDir);
        root().write(kMasterFile, bytes);
        root().write(kCacheFile, bytes);
        load();
    }
};

TEST_F(MarlStoreTest, CorruptStoreFilesAnswer5) {
    makeClosedMasterStore();
    const std::string good = root().read(kMasterFile);
    ASSERT_GT(good.size(), 1024u);
    std::string badPages = good.substr(0, 100) + std::string(good.size() - 100, '\xA5');
    struct Case {
        const char* name;
        std::string bytes;
    } const cases[] = {
        {"text", "this is not a database, just some text that someone wrote here\n"},
        {"zeros after a good header", good.substr(0, 100) + std::string(good.size() - 100, '\0')},
        {"garbage pages after a good header", badPages},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadWithStoreFiles(c.bytes);
        NLXSession s = reinterpret_cast<NLXSession>(0x1234);
        EXPECT_EQ(api().openSessionNoCreate(&s), MARL_ERR_RESOURCE);
        EXPECT_EQ(s, nullptr);
        EXPECT_EQ(api().openSession(&s), MARL_ERR_RESOURCE);
        EXPECT_EQ(api().openCacheSession(&s), MARL_ERR_RESOURCE);
        EXPECT_EQ(s, nullptr);
        unload();
        EXPECT_EQ(root().read(kMasterFile), c.bytes) << "a damaged store is left as it was";
    }
}

TEST_F(MarlStoreTest, ReadOnlyStoreIsReadableAndRefusesWritesWith11) {
    makeClosedMasterStore();
    ASSERT_TRUE(SetFileAttributesW(zovtest::widen(masterFile()).c_str(), FILE_ATTRIBUTE_READONLY));
    load();
    NLXSession s = nullptr;
    ASSERT_EQ(api().openSessionNoCreate(&s), MARL_OK);
    EXPECT_EQ(api().value(s, "CODE", "Key"), "value");
    EXPECT_EQ(api().keys(s, "CODE"), Strings{"Key"});
    EXPECT_EQ(api().set(s, "CODE", "Key", "changed"), MARL_ERR_AUTHORIZATION);
    EXPECT_EQ(api().set(s, "CODE", "New", "v"), MARL_ERR_AUTHORIZATION);
    EXPECT_EQ(api().remove(s, "CODE", "Key"), MARL_ERR_AUTHORIZATION);
    EXPECT_EQ(api().value(s, "CODE", "Key"), "value");
    close(s);
    unload();
    SetFileAttributesW(zovtest::widen(masterFile()).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(MarlStoreTest, StoreOfANewerSchemaVersionAnswers13) {
    makeClosedMasterStore();
    std::string bytes = root().read(kMasterFile);
    // The version row is stored as the text pair ("schema_version", "1").
    const std::string marker = "schema_version1";
    size_t at = bytes.find(marker);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(marker, at + 1), std::string::npos);
    bytes[at + marker.size() - 1] = '2';
    root().write(kMasterFile, bytes);
    load();
    NLXSession s = reinterpret_cast<NLXSession>(0x1234);
    EXPECT_EQ(api().openSessionNoCreate(&s), MARL_ERR_INCOMPATIBLE_SCHEMA);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(api().openSession(&s), MARL_ERR_INCOMPATIBLE_SCHEMA);
    unload();
    EXPECT_EQ(root().read(kMasterFile), bytes) << "a newer store is not touched";
}

TEST_F(MarlStoreTest, FilesThatAreNotTheStoreAreWrittenOnlyByACreatingOpenOfAnEmptyOne) {
    makeClosedMasterStore();
    const std::string good = root().read(kMasterFile);
    const std::string foreign = zovtest::writeForeignDatabase(root(), "foreign.db");
    ASSERT_FALSE(foreign.empty());
    struct Case {
        const char* name;
        std::string bytes;
        int32_t creatingOpen;  // nlxOpenSession and nlxOpenCacheSession
    } const cases[] = {
        {"an empty file (an installation cut short)", "", MARL_OK},
        {"another program's database", foreign, MARL_ERR_RESOURCE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadWithStoreFiles(c.bytes);
        // To an open without creation there is no master store, every time.
        for (int attempt = 0; attempt < 2; ++attempt) {
            NLXSession s = reinterpret_cast<NLXSession>(0x1234);
            EXPECT_EQ(api().openSessionNoCreate(&s), MARL_ERR_NOT_FOUND);
            EXPECT_EQ(s, nullptr);
        }
        EXPECT_EQ(root().read(kMasterFile), c.bytes) << "an open without creation writes nothing";

        for (bool cache : {true, false}) {
            SCOPED_TRACE(cache ? "cache" : "master");
            NLXSession s = nullptr;
            EXPECT_EQ(cache ? api().openCacheSession(&s) : api().openSession(&s), c.creatingOpen);
            if (c.creatingOpen != MARL_OK) {
                EXPECT_EQ(s, nullptr);
                EXPECT_EQ(root().read(cache ? kCacheFile : kMasterFile), c.bytes) << "left byte for byte";
                continue;
            }
            // The empty file is made the store in place.
            EXPECT_EQ(api().set(s, "S", "k", cache ? "in cache" : "in master"), MARL_OK);
            close(s);
        }
        unload();
        if (c.creatingOpen == MARL_OK) {
            load();
            NLXSession s = nullptr;
            ASSERT_EQ(api().openSessionNoCreate(&s), MARL_OK) << "the empty file became the master store";
            EXPECT_EQ(api().value(s, "S", "k"), "in master");
            close(s);
            unload();
        } else {
            EXPECT_EQ(root().read(kMasterFile), c.bytes);
            EXPECT_EQ(root().read(kCacheFile), c.bytes);
        }
    }

    // A good store put in the other program's place is used by the same
    // process, by the same load of the library.
    root().write(kMasterFile, foreign);
    load();
    NLXSession s = nullptr;
    EXPECT_EQ(api().openSessionNoCreate(&s), MARL_ERR_NOT_FOUND);
    EXPECT_EQ(api().openCacheSession(&s), MARL_ERR_RESOURCE);
    root().write(kMasterFile, good);
    root().write(kCacheFile, good);
    for (bool cache : {false, true}) {
        ASSERT_EQ(cache ? api().openCacheSession(&s) : api().openSessionNoCreate(&s), MARL_OK);
        EXPECT_EQ(api().value(s, "CODE", "Key"), "value");
        close(s);
    }
}

// Another process's writer, as the engine sees it: the write lock byte of the
// store's shared-memory file held by someone else.
class ForeignWriteLock {
public:
    explicit ForeignWriteLock(const std::string& shmFile) {
        file_ = CreateFileW(zovtest::widen(shmFile).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        OVERLAPPED at = {};
        at.Offset = 120;  // the first lock slot of the write-ahead log index: the writer's
        locked_ = file_ != INVALID_HANDLE_VALUE &&
                  LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
    }
    ~ForeignWriteLock() { release(); }
    bool locked() const { return locked_; }
    void release() {
        if (locked_) {
            OVERLAPPED at = {};
            at.Offset = 120;
            UnlockFileEx(file_, 0, 1, 0, &at);
            locked_ = false;
        }
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    bool locked_ = false;
};

TEST_F(MarlStoreTest, AWriterLockedOutPastTheBusyTimeoutAnswers14) {
    zovtest::ScopedEnv timeout("QUENZA_MARL_BUSY_TIMEOUT_MS", "300");
    NLXSession s = open();
    ASSERT_EQ(api().set(s, "S", "k", "before"), MARL_OK);
    ForeignWriteLock lock(masterFile() + "-shm");
    ASSERT_TRUE(lock.locked());
    ULONGLONG start = GetTickCount64();
    EXPECT_EQ(api().set(s, "S", "k", "during"), MARL_ERR_LOCK_TIMEOUT);
    EXPECT_GE(GetTickCount64() - start, 250u) << "it waited for the lock";
    EXPECT_EQ(api().remove(s, "S", "k"), MARL_ERR_LOCK_TIMEOUT);
    EXPECT_EQ(api().value(s, "S", "k"), "before") << "readers are not held up by a writer";
    lock.release();
    EXPECT_EQ(api().set(s, "S", "k", "after"), MARL_OK) << "the session recovers";
    EXPECT_EQ(api().value(s, "S", "k"), "after");
    close(s);
}

}  // namespace
}  // namespace marltest
