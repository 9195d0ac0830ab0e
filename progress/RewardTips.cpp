/*
 * Keeps one sink for the whole program and hands the tips to it.
 */
#include "progress/RewardTips.h"

#include "framework/ConfigManager.h"

#include <spdlog/spdlog.h>

namespace Block {
namespace {

RewardTips::Sink& CurrentSink() {
    // Built on first use, so SetSink works even during another file's static initialisation.
    static RewardTips::Sink sink;
    return sink;
}

} // namespace

void RewardTips::SetSink(Sink sink) {
    // Setting an empty sink turns tips back to the log.
    CurrentSink() = std::move(sink);
}

void RewardTips::Show(const std::string& text, const std::string& sound) {
    if (const Sink& sink = CurrentSink()) {
        sink(text, sound);
        return;
    }
    spdlog::info("state tip (no tip screen): {}", text);
}

void RewardTips::ShowKey(std::string_view key, const std::string& sound) {
    Show(ConfigManager::Instance().GetKey(key), sound);
}

} // namespace Block
