// The scenario host over the simulated host (SimHost): the plugin built as a
// shared object, loaded afresh by each load. One at a time per process (as
// SimHost itself).
#pragma once

#include <memory>
#include <string>

#include "sim/scenario/scenario.h"
#include "sim/sim_host.h"

namespace scenario {

class SimScenarioHost : public Host {
public:
    explicit SimScenarioHost(std::string pluginPath = SimHost::defaultPluginPath());

    // The simulated host underneath, for tools that want more than Host offers.
    SimHost& sim() { return sim_; }

    World& world() override { return sim_.world; }
    void writeSettings(const std::optional<std::string>& bytes) override;
    std::optional<std::string> readSettings() override;
    void failSettingsWrites(bool fail) override { sim_.settingsWritesFail = fail; }
    std::optional<std::string> readLog() override { return sim_.readLog(); }
    void placeLog(LogPlace place, const std::string& bytes) override;
    void setFolderWritable(bool writable) override { sim_.folderWritable = writable; }
    void setDiskFree(std::optional<uint64_t> bytes) override { sim_.diskFree = bytes; }
    void setLocalAppData(AppData how, const std::string& text) override;
    std::optional<std::string> readFallbackLog() override { return sim_.readFallbackLog(); }
    void load() override;
    void unload() override;
    bool loaded() const override { return sim_.loaded(); }
    bool scriptRegistered() const override { return sim_.registeredScript() != 0; }
    bool handlerRegistered() const override { return sim_.registeredHandler() != 0; }
    uint32_t now() const override { return sim_.now(); }
    void setClock(uint32_t tick) override { sim_.setClock(tick); }
    void setFrameStep(uint32_t ms) override { sim_.frameStepMs = ms; }
    void keyEvent(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t extended, int32_t altHeld, int32_t wasDown,
                  int32_t released) override;
    Frame runFrame() override;
    std::vector<std::string> takeProblems() override;
    std::vector<std::string> startUpCalls() const override { return sim_.core().startUpCalls(); }
    std::optional<SettingsValues> peekSettings() override;

private:
    SimHost sim_;
};

}  // namespace scenario
