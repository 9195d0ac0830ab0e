#include "engine/storage/PrefStore.h"

#include "engine/storage/BackgroundSave.h"
#include "engine/storage/DataFolder.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/async/WorkerThread.h"
#include "engine/platform/Clock.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {

// Temporary files of a save are named "<file>.tmp-<pid>-<n>-<random>".
constexpr const char* kTemporaryMark = ".tmp-";

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A fresh temporary file beside `file`, made by this call alone: an exclusive creation under a name
// no one else uses never opens what is already there, so a link or file planted at a temporary name
// cannot turn a save into a write somewhere else. The descriptor, or -1 with `error` set.
int CreateTemporary(const fs::path& file, fs::path& tmp, std::string& error) {
    static std::atomic<unsigned> counter{0};
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        tmp = file;
        tmp += fmt::format("{}{}-{}-{:08x}", kTemporaryMark, ::getpid(), counter.fetch_add(1), entropy());
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            error = "cannot create " + tmp.string() + ": " + ErrnoText(errno);
            return -1;
        }
    }
    error = "cannot create a temporary file beside " + file.string() + ": every name tried exists";
    return -1;
}

// Temporary file, flushed to disk, renamed over the target: readers see the old or the new file whole.
bool WriteAtomically(const fs::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::path dir = file.parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec); // a failure shows up at open()

    fs::path tmp;
    int fd = CreateTemporary(file, tmp, error);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text);
    if (ok) ok = ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        error = "cannot write " + tmp.string() + ": " + ErrnoText(err);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + file.string() + ": " + ErrnoText(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable; the data is already safe, so a failure here is not an error.
    int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

// Temporary files that a save killed half-way left behind (the older fixed name too). Only the
// names are removed: unlink never follows a link.
void RemoveLeftoverTemporaries(const fs::path& file) {
    std::error_code ec;
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string prefix = file.filename().string() + kTemporaryMark;
    const std::string oldName = file.filename().string() + ".tmp";
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == oldName || name.starts_with(prefix)) ::unlink(it->path().c_str());
    }
}

// Reads the store's file into `text`. Only a regular file (or a link to one) of at most
// PrefStore::MaxFileBytes is read: a directory, a FIFO, a device or an endless file is refused at
// once instead of failing deep in a stream, blocking the start or filling the memory.
enum class ReadResult { Read, Missing, Unusable };
ReadResult ReadStoreFile(const fs::path& file, std::string& text, std::string& reason) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A first start, a link to nothing, or a folder on the way that is not one yet.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        reason = "it cannot be opened: " + ErrnoText(errno);
        return ReadResult::Unusable;
    }
    struct stat info {};
    ReadResult result = ReadResult::Read;
    if (::fstat(fd, &info) != 0) {
        reason = "it cannot be examined: " + ErrnoText(errno);
        result = ReadResult::Unusable;
    } else if (!S_ISREG(info.st_mode)) {
        reason = S_ISDIR(info.st_mode) ? "it is a directory" : "it is not a regular file";
        result = ReadResult::Unusable;
    } else if (static_cast<std::uintmax_t>(info.st_size) > PrefStore::MaxFileBytes) {
        reason = fmt::format("it is larger than {} bytes", PrefStore::MaxFileBytes);
        result = ReadResult::Unusable;
    } else {
        text.clear();
        char buffer[64 * 1024];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = "it cannot be read: " + ErrnoText(errno);
                result = ReadResult::Unusable;
                break;
            }
            if (n == 0) break;
            if (text.size() + static_cast<std::size_t>(n) > PrefStore::MaxFileBytes) {
                reason = fmt::format("it is larger than {} bytes", PrefStore::MaxFileBytes); // it grew
                result = ReadResult::Unusable;
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

// Reads the file's one object of scalars in order, in one linear pass. Floats are parsed from their
// text straight into a float. Values of other kinds are listed in `ignored`.
class PrefsReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    std::vector<std::pair<std::string, PrefStore::Value>> entries;
    std::vector<std::string> ignored;
    std::string problem; // why the document is unusable; empty when it is fine

    bool null() override { return Reject(); }
    bool boolean(bool b) override { return Accept(b ? 1 : 0); } // a hand-written true/false
    bool number_integer(number_integer_t i) override {
        return i >= INT_MIN && i <= INT_MAX ? Accept(static_cast<int>(i)) : Reject();
    }
    bool number_unsigned(number_unsigned_t u) override {
        return u <= INT_MAX ? Accept(static_cast<int>(u)) : Reject();
    }
    bool number_float(number_float_t, const string_t& text) override {
        float f = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
        bool fine = ec == std::errc() && end == text.data() + text.size() && std::isfinite(f);
        return fine ? Accept(f) : Reject();
    }
    bool string(string_t& s) override { return Accept(std::move(s)); }
    bool binary(binary_t&) override { return Reject(); }
    bool key(string_t& k) override {
        if (m_Depth == 1) m_Key = std::move(k);
        return true;
    }
    bool start_object(std::size_t) override { return Open(); }
    bool start_array(std::size_t) override { return m_Depth == 0 ? NotAnObject() : Open(); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        problem = "it is not valid JSON";
        return false;
    }

private:
    bool NotAnObject() {
        problem = "it is not a JSON object";
        return false;
    }
    bool Open() {
        if (m_Depth == 1) ignored.push_back(m_Key); // a nested array or object
        ++m_Depth;
        return true;
    }
    bool Close() {
        --m_Depth;
        return true;
    }
    bool Accept(PrefStore::Value value) {
        if (m_Depth == 0) return NotAnObject();
        if (m_Depth == 1) entries.emplace_back(std::move(m_Key), std::move(value));
        return true; // deeper values belong to an ignored array or object
    }
    bool Reject() {
        if (m_Depth == 0) return NotAnObject();
        if (m_Depth == 1) ignored.push_back(std::move(m_Key));
        return true;
    }

    int m_Depth = 0;
    std::string m_Key;
};

std::string Quoted(const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The shortest text that reads back as the same float, always with a fraction or an exponent ("2.0").
std::string FloatText(float f) {
    char buf[32];
    auto written = std::to_chars(buf, buf + sizeof buf, f);
    std::string text(buf, written.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// The double with the float's shortest text, so that 0.1f shows as 0.1 rather than 0.10000000149011612.
double ShortestDouble(float f) {
    std::string text = FloatText(f);
    double d = f;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

} // namespace

PrefStore::PrefStore() = default;

PrefStore::PrefStore(fs::path file) : m_File(std::move(file)) {
    Load();
}

PrefStore::~PrefStore() {
    if (!m_Background) return;
    m_Background->Wait();
    TakeBackgroundOutcomes();
}

PrefStore::Parsed PrefStore::Parse(std::string_view text) {
    PrefsReader reader;
    Parsed parsed;
    if (!nlohmann::json::sax_parse(text, &reader)) {
        parsed.problem = reader.problem.empty() ? "it is not valid JSON" : reader.problem;
        return parsed;
    }
    parsed.entries = std::move(reader.entries);
    parsed.ignored = std::move(reader.ignored);
    return parsed;
}

void PrefStore::Load() {
    std::error_code ec;
    if (!m_File.parent_path().empty()) fs::create_directories(m_File.parent_path(), ec);
    RemoveLeftoverTemporaries(m_File);
    std::string text, reason;
    switch (ReadStoreFile(m_File, text, reason)) {
    case ReadResult::Missing:
        return; // a first start
    case ReadResult::Unusable:
        SetAside(reason);
        return;
    case ReadResult::Read:
        break;
    }
    Parsed parsed = Parse(text);
    if (!parsed.problem.empty()) {
        SetAside(parsed.problem);
        return;
    }
    for (auto& [key, value] : parsed.entries) Put(key, std::move(value));
    for (const std::string& key : parsed.ignored)
        spdlog::warn("prefs: ignoring \"{}\" in {}: not an int, float or string", key, m_File.string());
    m_Dirty = false;
}

void PrefStore::SetAside(const std::string& reason) {
    DateTime now = Clock::Current().Now();
    std::string stamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.year, now.month, now.day, now.hour,
                                    now.minute, now.second);
    fs::path target;
    std::error_code ec;
    for (int n = 1;; ++n) {
        target = m_File;
        target += ".corrupt-" + stamp + (n > 1 ? fmt::format("-{}", n) : "");
        if (!fs::exists(fs::symlink_status(target, ec))) break; // a link there counts as taken
    }
    fs::rename(m_File, target, ec);
    if (ec) {
        // Keep the data no matter what: without a copy aside, never write over it.
        std::error_code copyEc;
        fs::copy_file(m_File, target, copyEc);
        if (copyEc) {
            m_SaveBlocked = true;
            spdlog::error("prefs: {} is unusable ({}) and could not be set aside ({}); starting from "
                          "defaults and not saving",
                          m_File.string(), reason, ec.message());
            return;
        }
    }
    spdlog::warn("prefs: {} is unusable ({}); moved it to {} and starting from defaults", m_File.string(),
                 reason, target.filename().string());
}

const PrefStore::Value* PrefStore::Find(std::string_view key) const {
    auto it = m_Index.find(key);
    return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
}

void PrefStore::Put(std::string_view key, Value value) {
    auto it = m_Index.find(key);
    if (it == m_Index.end()) {
        m_Index.emplace(std::string(key), m_Entries.size());
        m_Entries.emplace_back(std::string(key), std::move(value));
        m_Dirty = true;
        return;
    }
    Value& slot = m_Entries[it->second].second;
    if (slot == value) return;
    slot = std::move(value);
    m_Dirty = true;
}

void PrefStore::Reindex() {
    m_Index.clear();
    for (std::size_t i = 0; i < m_Entries.size(); ++i) m_Index.emplace(m_Entries[i].first, i);
}

int PrefStore::GetInt(std::string_view key, int def) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : def;
}

int PrefStore::GetIntInRange(std::string_view key, int lo, int hi, int def) {
    const Value* v = Find(key);
    if (!v || !std::holds_alternative<int>(*v)) return def;
    int value = std::get<int>(*v);
    if (value >= lo && value <= hi) return value;
    int repaired = value < lo ? lo : hi;
    spdlog::warn("prefs: \"{}\" holds {}, outside {}..{}; {} is used", key, value, lo, hi, repaired);
    SetInt(key, repaired);
    return repaired;
}

float PrefStore::GetFloatInRange(std::string_view key, float lo, float hi, float def) {
    const Value* v = Find(key);
    if (!v || !std::holds_alternative<float>(*v)) return def;
    float value = std::get<float>(*v);
    if (value >= lo && value <= hi) return value;
    float repaired = value < lo ? lo : hi;
    spdlog::warn("prefs: \"{}\" holds {}, outside {}..{}; {} is used", key, value, lo, hi, repaired);
    SetFloat(key, repaired);
    return repaired;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(def);
}

void PrefStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void PrefStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        spdlog::warn("prefs: not storing \"{}\": {} cannot be saved", key, value);
        return;
    }
    Put(key, value);
}

void PrefStore::SetString(std::string_view key, std::string value) {
    Put(key, std::move(value));
}

bool PrefStore::HasKey(std::string_view key) const {
    return m_Index.contains(key);
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = m_Index.find(key);
    if (it == m_Index.end()) return;
    m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    Reindex();
    m_Dirty = true;
}

void PrefStore::DeleteAll() {
    if (m_Entries.empty()) return;
    m_Entries.clear();
    m_Index.clear();
    m_Dirty = true;
}

nlohmann::ordered_json PrefStore::ToJson() const {
    // The keys are unique already: appending them straight to the object's list of members keeps
    // this linear, where assigning by key would search the members once per key.
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    auto& members = doc.get_ref<nlohmann::ordered_json::object_t&>();
    using MemberList = std::vector<nlohmann::ordered_json::object_t::value_type>;
    MemberList& list = members;
    list.reserve(m_Entries.size());
    for (const auto& [key, value] : m_Entries) {
        if (const int* i = std::get_if<int>(&value))
            list.emplace_back(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            list.emplace_back(key, ShortestDouble(*f));
        else
            list.emplace_back(key, std::get<std::string>(value));
    }
    return doc;
}

std::string PrefStore::Text() const {
    std::string text = "{";
    for (const auto& [key, value] : m_Entries) {
        text += text.size() == 1 ? "\n  " : ",\n  ";
        text += Quoted(key);
        text += ": ";
        if (const int* i = std::get_if<int>(&value))
            text += std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value))
            text += FloatText(*f);
        else
            text += Quoted(std::get<std::string>(value));
    }
    text += m_Entries.empty() ? "}\n" : "\n}\n";
    return text;
}

bool PrefStore::Settle(bool ok, const std::string& error) {
    if (!ok) {
        if (!m_WriteFailing) spdlog::error("prefs: save failed, keeping the values in memory: {}", error);
        m_WriteFailing = true;
        return false;
    }
    if (m_WriteFailing) spdlog::info("prefs: saved to {} again", m_File.string());
    m_WriteFailing = false;
    DataFolder::Persist();
    return true;
}

void PrefStore::TakeBackgroundOutcomes() {
    for (const BackgroundSave::Outcome& outcome : m_Background->Take())
        if (!Settle(outcome.ok, outcome.error)) m_Dirty = true; // tried again at the next save
}

bool PrefStore::Save() {
    if (m_File.empty()) {
        m_Dirty = false;
        return true;
    }
    if (m_SaveBlocked) return false; // explained when the file was found unusable
    if (m_Background) {
        m_Background->Wait();
        TakeBackgroundOutcomes();
    }
    std::string error;
    if (!Settle(WriteAtomically(m_File, Text(), error), error)) {
        m_Dirty = true;
        return false;
    }
    m_Dirty = false;
    return true;
}

void PrefStore::FlushIfDirty() {
    if (m_Background) {
        m_Background->Wait();
        TakeBackgroundOutcomes();
    }
    if (m_Dirty) Save();
}

void PrefStore::SaveInBackground() {
    if (m_Background) TakeBackgroundOutcomes();
    if (!m_Dirty) return;
    if (m_File.empty()) {
        m_Dirty = false;
        return;
    }
    if (m_SaveBlocked) return;
    if (!m_Background)
        m_Background =
            std::make_unique<BackgroundSave>([file = m_File](const std::string& text, std::string& error) {
                return WriteAtomically(file, text, error);
            });
    m_Dirty = false;
    m_Background->Post(Text());
    if (!WorkerThread::Available()) TakeBackgroundOutcomes(); // written at once
}

} // namespace Engine
