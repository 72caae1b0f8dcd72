#include "platform/dos/directory_index.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>

#include "platform/dos/directory_entries.hpp"
#include "platform/dos/short_name.hpp"
#include "platform/dos/temporary_file.hpp"
#include "platform/dos/track_name.hpp"

namespace platform::dos {
namespace {

// How long after the directory's last change a reading must start for the
// index to be trusted: a file system stamps times from a coarse clock (a
// tick of a few milliseconds), and a change within the tick of the reading
// would leave the time as it was.
constexpr long trusted_after_ns = 50'000'000;

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The DOS name of a plain host name (see the header), or none.
std::optional<DosName> plain_name(std::string_view host) {
    const std::size_t dot = host.find('.');
    const std::size_t base_end = dot == std::string_view::npos ? host.size() : dot;
    const std::size_t ext_size = dot == std::string_view::npos ? 0 : host.size() - dot - 1;
    if (base_end == 0 || base_end > base_length || ext_size > ext_length ||
        (dot != std::string_view::npos && ext_size == 0)) {
        return std::nullopt;
    }
    bool lower = false;
    bool upper = false;
    DosName name;
    for (std::size_t i = 0; i < host.size(); ++i) {
        if (i == dot) {
            continue;
        }
        const char c = host[i];
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte >= 0x80 || c == '~' || !is_name_byte(byte)) {
            return std::nullopt;
        }
        lower = lower || (c >= 'a' && c <= 'z');
        upper = upper || (c >= 'A' && c <= 'Z');
        (i < base_end ? name.base : name.ext).push_back(static_cast<char>(upper_ascii(byte)));
    }
    if (lower && upper) {
        return std::nullopt;
    }
    return name;
}

std::string lower_spelling(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return is_ascii_letter(c) ? static_cast<char>(c | 0x20) : c; });
    return out;
}

std::size_t key_of(const std::string& dos_text) { return std::hash<std::string>{}(dos_text); }

bool earlier(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

std::optional<struct stat> directory_stat(int dir_fd) {
    struct stat st {};
    if (::fstat(dir_fd, &st) != 0) {
        return std::nullopt;
    }
    return st;
}

// The index this process read last, for the next reader of the same directory.
std::shared_ptr<const DirectoryIndex>& last_read() {
    static std::shared_ptr<const DirectoryIndex> index;
    return index;
}

}  // namespace

// One reading of the directory, and a second only when case twins were met.
struct IndexReader {
    explicit IndexReader(int fd) : dir_fd(fd) {}
    IndexReader(int fd, const SearchPattern& listed_pattern, const std::optional<DosName>& listed_after,
                std::size_t listed_limit)
        : dir_fd(fd), pattern(&listed_pattern), after(&listed_after), limit(listed_limit) {}

    int dir_fd;
    // The listing wanted alongside, if any.
    const SearchPattern* pattern = nullptr;
    const std::optional<DosName>* after = nullptr;
    std::size_t limit = 0;

    std::vector<DirectoryEntry> kept;
    std::vector<std::string> temporaries;
    std::vector<std::size_t> keys;  // of every name that fits 8.3: its DOS name's hash
    // The plain tracks of the page so far, the last in DOS order on top.
    std::vector<DirectoryEntry> page;
    bool page_cut = false;  // plain tracks past the page's last were left out
    std::optional<DosName> page_bound;  // then the last plain track kept

    static bool later(const DirectoryEntry& a, const DirectoryEntry& b) { return a.dos_name < b.dos_name; }

    bool listed(const DosName& name) const {
        return matches(*pattern, name) && (!after->has_value() || **after < name);
    }

    void offer(const dirent& entry, DosName name) {
        if (!listed(name) || !is_track_name(entry.d_name)) {
            return;
        }
        const bool full = page.size() == limit;
        if (full && !(name < page.front().dos_name)) {
            page_cut = true;
            return;
        }
        // Only a name that would stand on the page is worth the look at its kind.
        const EntryKind kind = kind_of(dir_fd, entry);
        if (kind != EntryKind::file) {
            return;
        }
        if (full) {
            std::pop_heap(page.begin(), page.end(), later);
            page.pop_back();
            page_cut = true;
        }
        page.push_back({entry.d_name, kind, std::move(name)});
        std::push_heap(page.begin(), page.end(), later);
    }

    void visit(const dirent& entry) {
        const std::string_view host = entry.d_name;
        if (host.front() == '.') {
            if (temporary_owner(host)) {
                temporaries.emplace_back(host);
            }
            return;
        }
        if (auto plain = plain_name(host)) {
            keys.push_back(key_of(plain->text()));
            if (limit != 0) {
                offer(entry, std::move(*plain));
            }
            return;
        }
        const auto fitting = fitting_dos_name(host);
        if (fitting) {
            keys.push_back(key_of(fitting->text()));
        }
        if (fitting || is_track_name(host)) {
            kept.push_back({std::string(host), kind_of(dir_fd, entry), {}});
        }
    }

    std::optional<HostError> read() {
        if (const auto failed = for_each_entry(dir_fd, [&](const dirent& e) { visit(e); })) {
            return failed;
        }
        std::sort(keys.begin(), keys.end());
        std::unordered_set<std::size_t> twins;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (keys[i] == keys[i - 1]) {
                twins.insert(keys[i]);
            }
        }
        keys = {};
        if (page_cut) {
            page_bound = page.front().dos_name;  // the heap's top: the page's last
        }
        if (!twins.empty()) {
            // The plain names among the twins are kept too, so that every
            // twin is named beside the others as directory.hpp names it.
            std::erase_if(page, [&](const DirectoryEntry& e) { return twins.contains(key_of(e.dos_name.text())); });
            std::make_heap(page.begin(), page.end(), later);
            const auto failed = for_each_entry(dir_fd, [&](const dirent& e) {
                const auto plain = e.d_name[0] == '.' ? std::nullopt : plain_name(e.d_name);
                if (plain && twins.contains(key_of(plain->text()))) {
                    kept.push_back({e.d_name, kind_of(dir_fd, e), {}});
                }
            });
            if (failed) {
                return failed;
            }
        }
        assign_dos_names(kept);
        return std::nullopt;
    }

    TrackPage finished_page() {
        TrackPage result;
        std::sort(page.begin(), page.end(), later);
        result.tracks = std::move(page);
        for (const DirectoryEntry& e : kept) {
            if (e.kind == EntryKind::file && is_track_name(e.host_name) && listed(e.dos_name)) {
                result.tracks.push_back(e);
            }
        }
        std::sort(result.tracks.begin(), result.tracks.end(), later);
        // Past the last plain track kept, plain tracks were left out: the
        // page ends with it, and the rest is for the next page.
        if (page_bound) {
            std::erase_if(result.tracks, [&](const DirectoryEntry& e) { return *page_bound < e.dos_name; });
        }
        result.more = page_cut;
        result.next_after = page_bound;
        if (result.tracks.size() > limit) {
            result.tracks.resize(limit);
            result.more = true;
            result.next_after = result.tracks.back().dos_name;
        }
        // Even a page left empty by twins named past it moves the search on.
        return result;
    }

    HostResult<std::shared_ptr<const DirectoryIndex>> index_read(const timespec& started) {
        const auto before = directory_stat(dir_fd);
        if (!before) {
            return errno_error();
        }
        if (const auto failed = read()) {
            return *failed;
        }
        auto index = std::make_shared<DirectoryIndex>();
        index->kept_ = kept;  // the page, if one is wanted, takes its tracks from them too
        index->temporaries_ = std::move(temporaries);
        index->device_ = before->st_dev;
        index->inode_ = before->st_ino;
        index->modified_ = before->st_mtim;
        index->trusted_ = read_late_enough(before->st_mtim, started);
        last_read() = index;
        return std::shared_ptr<const DirectoryIndex>(std::move(index));
    }
};

namespace {

timespec now() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return t;
}

}  // namespace

std::string folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; });
    return text;
}

bool read_late_enough(const timespec& modified, const timespec& started) {
    timespec margin = modified;
    margin.tv_nsec += trusted_after_ns;
    if (margin.tv_nsec >= 1'000'000'000) {
        margin.tv_nsec -= 1'000'000'000;
        ++margin.tv_sec;
    }
    return earlier(margin, started);
}

bool DirectoryIndex::stale(int dir_fd) const {
    const auto st = directory_stat(dir_fd);
    return !st || stale(*st);
}

bool DirectoryIndex::stale(const struct stat& directory_now) const {
    return !trusted_ || directory_now.st_dev != device_ || directory_now.st_ino != inode_ ||
           directory_now.st_mtim.tv_sec != modified_.tv_sec || directory_now.st_mtim.tv_nsec != modified_.tv_nsec;
}

std::optional<DirectoryEntry> DirectoryIndex::find(int dir_fd, const DosName& name) const {
    if (const DirectoryEntry* kept = find_entry(kept_, name)) {
        return *kept;
    }
    const std::string upper = name.text();
    // Only a plain name can be spelled: ASCII and no "~".
    if (std::any_of(upper.begin(), upper.end(), [](char c) { return static_cast<std::uint8_t>(c) >= 0x80 || c == '~'; })) {
        return std::nullopt;
    }
    for (const std::string& spelling : {upper, lower_spelling(upper)}) {
        if (const auto kind = kind_of(dir_fd, spelling)) {
            return DirectoryEntry{spelling, *kind, name};
        }
    }
    return std::nullopt;
}

std::optional<DosName> DirectoryIndex::dos_name_of(int dir_fd, const std::string& host_name) const {
    for (const DirectoryEntry& e : kept_) {
        if (e.host_name == host_name) {
            return e.dos_name;
        }
    }
    // A plain name that is not kept has its own name, unless it is a twin
    // that lost it and, being no track, got none.
    auto plain = plain_name(host_name);
    if (!plain) {
        return std::nullopt;
    }
    const auto entry = find(dir_fd, *plain);
    return entry && entry->host_name == host_name ? plain : std::nullopt;
}

std::optional<DirectoryEntry> DirectoryIndex::find_host(int dir_fd, const std::string& folded_name) const {
    if (const auto name = fitting_dos_name(folded_name)) {
        if (auto entry = find(dir_fd, *name); entry && folded(entry->host_name) == folded_name) {
            return entry;
        }
    }
    for (const DirectoryEntry& e : kept_) {
        if (folded(e.host_name) == folded_name) {
            return e;
        }
    }
    return std::nullopt;
}

HostResult<std::shared_ptr<const DirectoryIndex>> fresh_index(int dir_fd,
                                                              std::shared_ptr<const DirectoryIndex> current) {
    if (const auto st = directory_stat(dir_fd)) {
        if (auto at_hand = unchanged_index(*st, std::move(current))) {
            return at_hand;
        }
    }
    const timespec started = now();
    IndexReader reader(dir_fd);
    return reader.index_read(started);
}

std::shared_ptr<const DirectoryIndex> unchanged_index(const struct stat& directory_now,
                                                      std::shared_ptr<const DirectoryIndex> current) {
    if (!current) {
        current = last_read();
    }
    return current && !current->stale(directory_now) ? current : nullptr;
}

HostResult<std::pair<std::shared_ptr<const DirectoryIndex>, TrackPage>> list_tracks(
    int dir_fd, const SearchPattern& pattern, const std::optional<DosName>& after, std::size_t limit) {
    const timespec started = now();
    IndexReader reader(dir_fd, pattern, after, limit);
    auto index = reader.index_read(started);
    if (!index) {
        return index.error();
    }
    return std::pair{std::move(*index), reader.finished_page()};
}

}  // namespace platform::dos
