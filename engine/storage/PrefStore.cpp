#include "engine/storage/PrefStore.h"

#include "engine/storage/DataFolder.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include "engine/platform/Clock.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {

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

// Temporary file, flushed to disk, renamed over the target: readers see the old or the new file whole.
bool WriteAtomically(const fs::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::path dir = file.parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec); // a failure shows up at open()

    fs::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + tmp.string() + ": " + ErrnoText(errno);
        return false;
    }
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

bool ReadWholeFile(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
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

PrefStore::PrefStore(fs::path file) : m_File(std::move(file)) {
    Load();
}

void PrefStore::Load() {
    std::error_code ec;
    if (!fs::exists(m_File, ec)) {
        if (!m_File.parent_path().empty()) fs::create_directories(m_File.parent_path(), ec);
        return; // a first start
    }
    std::string text;
    if (!ReadWholeFile(m_File, text)) {
        SetAside("it cannot be read");
        return;
    }
    PrefsReader reader;
    if (!nlohmann::json::sax_parse(text, &reader)) {
        SetAside(reader.problem.empty() ? "it is not valid JSON" : reader.problem);
        return;
    }
    for (auto& [key, value] : reader.entries) Put(key, std::move(value));
    for (const std::string& key : reader.ignored)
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
        if (!fs::exists(target, ec)) break;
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
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [key, value] : m_Entries) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            doc[key] = ShortestDouble(*f);
        else
            doc[key] = std::get<std::string>(value);
    }
    return doc;
}

bool PrefStore::Save() {
    if (m_File.empty()) {
        m_Dirty = false;
        return true;
    }
    if (m_SaveBlocked) return false; // explained when the file was found unusable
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
    std::string error;
    if (!WriteAtomically(m_File, text, error)) {
        if (!m_WriteFailing) spdlog::error("prefs: save failed, keeping the values in memory: {}", error);
        m_WriteFailing = true;
        return false;
    }
    if (m_WriteFailing) spdlog::info("prefs: saved to {} again", m_File.string());
    m_WriteFailing = false;
    m_Dirty = false;
    DataFolder::Persist();
    return true;
}

void PrefStore::FlushIfDirty() {
    if (m_Dirty) Save();
}

} // namespace Engine
