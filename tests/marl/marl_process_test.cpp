// Several processes on one store: concurrent writers, and a writer killed in
// the middle of its work. The children are this executable, run on one of the
// DISABLED_ cases below with an argument string.
#include <windows.h>

#include <set>

#include "marl_fixture.h"
#include "support/process.h"

namespace marltest {
namespace {

std::string keyName(const std::string& prefix, int i) { return prefix + "-" + std::to_string(i); }

// Child: <dll>|<start event>|<prefix>|<count>. Waits for the start signal,
// then writes <count> keys into the master store, a session per write, as
// the service does.
TEST(MarlChild, DISABLED_Writer) {
    Strings args = zovtest::split(zovtest::childArgument(), '|');
    ASSERT_EQ(args.size(), 4u);
    MarlModule marl(args[0]);
    HANDLE start = OpenEventW(SYNCHRONIZE, FALSE, zovtest::widen(args[1]).c_str());
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(WaitForSingleObject(start, 60000), WAIT_OBJECT_0);
    CloseHandle(start);
    const int count = std::stoi(args[3]);
    for (int i = 0; i < count; ++i) {
        NLXSession s = nullptr;
        ASSERT_EQ(marl.api().openSession(&s), MARL_OK) << i;
        std::string key = keyName(args[2], i);
        ASSERT_EQ(marl.api().set(s, "Shared", key.c_str(), key.c_str()), MARL_OK) << i;
        ASSERT_EQ(marl.api().closeSession(s), MARL_OK) << i;
    }
}

// Child: <dll>|<acknowledgement file>|<prefix>. Writes keys until it is
// killed; after each write that answered 0 it appends the key's number to the
// acknowledgement file.
TEST(MarlChild, DISABLED_EndlessWriter) {
    Strings args = zovtest::split(zovtest::childArgument(), '|');
    ASSERT_EQ(args.size(), 3u);
    MarlModule marl(args[0]);
    HANDLE acks = CreateFileW(zovtest::widen(args[1]).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(acks, INVALID_HANDLE_VALUE);
    NLXSession s = nullptr;
    ASSERT_EQ(marl.api().openSession(&s), MARL_OK);
    for (int i = 0; i < 1000000; ++i) {
        std::string key = keyName(args[2], i);
        std::string value = "value of " + key;
        ASSERT_EQ(marl.api().set(s, "Stream", key.c_str(), value.c_str()), MARL_OK) << i;
        std::string line = std::to_string(i) + "\n";
        DWORD written = 0;
        WriteFile(acks, line.data(), (DWORD)line.size(), &written, nullptr);
    }
}

// Child: <dll>|<subdomain>|<key>|<value>. Sets the key to the value in the
// master store, or removes it when the value is "-".
TEST(MarlChild, DISABLED_SetOrRemove) {
    Strings args = zovtest::split(zovtest::childArgument(), '|');
    ASSERT_EQ(args.size(), 4u);
    MarlModule marl(args[0]);
    NLXSession s = nullptr;
    ASSERT_EQ(marl.api().openSessionNoCreate(&s), MARL_OK);
    if (args[3] == "-") {
        ASSERT_EQ(marl.api().remove(s, args[1].c_str(), args[2].c_str()), MARL_OK);
    } else {
        ASSERT_EQ(marl.api().set(s, args[1].c_str(), args[2].c_str(), args[3].c_str()), MARL_OK);
    }
    ASSERT_EQ(marl.api().closeSession(s), MARL_OK);
}

class MarlProcessTest : public MarlTest {};

// A connection that answered a read keeps the answer only while nothing was
// committed to the store: a commit by another process shows in the very next
// read, on the same pooled connection.
TEST_F(MarlProcessTest, AReadAfterAnotherProcessCommitsSeesTheCommit) {
    struct Case {
        const char* name;
        const char* before;  // NULL: absent
        bool otherKey;       // the child changes another key of the subdomain
        const char* change;  // "-": removed
        const char* after;
    } const cases[] = {
        {"absent, then set", nullptr, false, "new", "new"},
        {"set, then replaced", "old", false, "new", "new"},
        {"set, then removed", "old", false, "-", "<rc 8>"},
        {"absent, then another key set", nullptr, true, "other", "<rc 8>"},
        {"set, then another key set", "old", true, "other", "old"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = "Key" + std::to_string(round++);
        NLXSession s = open();
        if (c.before) {
            ASSERT_EQ(api().set(s, "Watched", key.c_str(), c.before), MARL_OK);
        }
        const std::string first = c.before ? c.before : "<rc 8>";
        EXPECT_EQ(api().value(s, "Watched", key.c_str()), first);
        EXPECT_EQ(api().value(s, "Watched", key.c_str()), first);
        close(s);

        const std::string changed = c.otherKey ? key + "-other" : key;
        zovtest::ChildProcess child("MarlChild.DISABLED_SetOrRemove",
                                    dllPath() + "|Watched|" + changed + "|" + c.change);
        ASSERT_EQ(child.wait(120000), 0);

        s = open();
        EXPECT_EQ(api().value(s, "Watched", key.c_str()), c.after);
        EXPECT_EQ(api().value(s, "Watched", key.c_str()), c.after) << "and again";
        close(s);
    }
}

TEST_F(MarlProcessTest, TwoProcessesWritingAtOnceLoseNothing) {
    close(open());  // the store exists before the race, so neither child creates it
    const std::string eventName = "Local\\marl-test-start-" + std::to_string(GetCurrentProcessId());
    HANDLE start = CreateEventW(nullptr, TRUE, FALSE, zovtest::widen(eventName).c_str());
    ASSERT_NE(start, nullptr);
    constexpr int kCount = 1000;
    const std::string filter = "MarlChild.DISABLED_Writer";
    zovtest::ChildProcess one(filter, dllPath() + "|" + eventName + "|one|" + std::to_string(kCount));
    zovtest::ChildProcess two(filter, dllPath() + "|" + eventName + "|two|" + std::to_string(kCount));
    SetEvent(start);
    EXPECT_EQ(one.wait(240000), 0);
    EXPECT_EQ(two.wait(240000), 0);
    CloseHandle(start);

    NLXSession s = nullptr;
    ASSERT_EQ(api().openSessionNoCreate(&s), MARL_OK);
    Strings keys = api().keys(s, "Shared");
    std::set<std::string> expected;
    for (int i = 0; i < kCount; ++i) {
        expected.insert(keyName("one", i));
        expected.insert(keyName("two", i));
    }
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);
    EXPECT_EQ(keys.size(), size_t(2 * kCount));
    EXPECT_EQ(api().value(s, "Shared", "two-999"), "two-999");
    close(s);
}

// Complete lines of the acknowledgement file, as numbers.
std::vector<int> acknowledged(const zovtest::TempFolder& folder, const std::string& name) {
    std::string text = folder.read(name);
    text.erase(text.find_last_of('\n') == std::string::npos ? 0 : text.find_last_of('\n') + 1);
    std::vector<int> numbers;
    for (const std::string& line : zovtest::split(text, '\n')) numbers.push_back(std::stoi(line));
    return numbers;
}

TEST_F(MarlProcessTest, AWriterKilledMidStreamLeavesEveryAcknowledgedWrite) {
    unload();  // only the children touch the store until the check
    const int killAfter[] = {40, 150, 400};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string prefix = "round" + std::to_string(round);
        const std::string ackName = prefix + ".acks";
        const std::string ackFile = root().file(ackName);
        zovtest::ChildProcess child("MarlChild.DISABLED_EndlessWriter", dllPath() + "|" + ackFile + "|" + prefix);
        ULONGLONG start = GetTickCount64();
        while (acknowledged(root(), ackName).size() < size_t(killAfter[round]) && GetTickCount64() - start < 120000) {
            ASSERT_EQ(WaitForSingleObject(child.handle(), 2), WAIT_TIMEOUT) << "the writer stopped by itself";
        }
        child.kill();
        std::vector<int> acks = acknowledged(root(), ackName);
        ASSERT_GE(acks.size(), size_t(killAfter[round]));

        load();
        NLXSession s = nullptr;
        ASSERT_EQ(api().openSessionNoCreate(&s), MARL_OK) << "the store opens after the kill";
        int missing = 0;
        for (int i : acks) {
            std::string key = keyName(prefix, i);
            if (api().value(s, "Stream", key.c_str()) != "value of " + key) ++missing;
        }
        EXPECT_EQ(missing, 0) << "of " << acks.size() << " acknowledged writes";
        // A write that was under way when the kill came may or may not be there; nothing beyond it.
        Strings keys = api().keys(s, "Stream");
        size_t ofRound = 0;
        for (const auto& k : keys) ofRound += k.rfind(prefix + "-", 0) == 0;
        EXPECT_LE(ofRound, acks.size() + 1);
        EXPECT_EQ(api().set(s, "Stream", "after", "kill"), MARL_OK) << "and takes writes";
        close(s);
        unload();
    }
}

}  // namespace
}  // namespace marltest
