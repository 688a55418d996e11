// Point reads that one connection already answered, kept while no connection
// of any process has committed to the store since.
//
// A store in WAL mode has a shared-memory index (its "-shm" file), mapped by
// every connection of every process. Each commit rewrites the index header,
// which it keeps twice: the second copy first, then the first. A header that
// reads the same in both copies, and the same as it was around a read, says
// that the store still holds what that read saw. Looking at it costs a look at
// mapped memory; a read of the store takes and gives back a lock on the
// index, and under Wine each of those is a call into the server.
//
// Only a connection in WAL mode for its whole life may watch the header: it
// holds a shared lock on the store file from its first read on, so no other
// connection can take the store out of WAL mode under it.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>

struct sqlite3;

namespace marl {

class ReadCache {
public:
    // The index header as it was at one moment.
    struct Header {
        unsigned char bytes[48];
        bool operator==(const Header& other) const { return std::memcmp(bytes, other.bytes, sizeof bytes) == 0; }
    };

    // Starts watching the index of db's main store, which must be in WAL mode
    // and have run a read. Without an index to watch nothing is ever kept.
    void attach(sqlite3* db);

    // The header now; false while it cannot be read whole (a commit is
    // writing it) or there is none.
    bool header(Header& out) const;

    // The answer kept for the key, when the header `now` is the one it was
    // read under: true, with found and (when found) value set.
    bool lookup(const Header& now, const char* subdomain, const char* key, bool& found, std::string& value);

    // Keeps a read's answer, when the header after the read is still
    // `before`, the header taken before it.
    void remember(const Header& before, const char* subdomain, const char* key, bool found,
                  const std::string& value);

private:
    static std::string entryName(const char* subdomain, const char* key);
    // Forgets every answer kept for another header than `now`.
    void settle(const Header& now);

    const volatile unsigned char* index_ = nullptr;
    bool valid_ = false;  // header_ describes the kept answers
    Header header_{};
    // Not found is kept as well (found == false), the most frequent answer
    // of a read that falls back to another source.
    struct Entry {
        bool found;
        std::string value;
    };
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace marl
