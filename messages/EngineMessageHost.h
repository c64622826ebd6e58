#pragma once
// The check engine as the message builders' host: texts, host entries and counters through the
// engine and its interface object, the lane context from the engine's run context.
#include "MessageHost.h"

class CDataCheckEngine;

namespace msg {

class EngineMessageHost final : public IMessageHost {
public:
    explicit EngineMessageHost(CDataCheckEngine& engine) : engine_(engine) {}

    int LoadMsgText(unsigned id, char* buf, int size) override;
    void MsgError(const char* line) override;
    void MsgWarning(const char* line) override;
    void MsgLogInformation(const char* line) override;
    void UncountWarning() override;
    WORD LaneSide() const override;
    const char* LaneSecondName() const override;
    const char* LaneThirdName() const override;
    bool IsThirdLaneLoaded() const override;

private:
    CDataCheckEngine& engine_;
};

// Installs the message builders as the dispatchers of every route of ReportError: the scenario
// messages and one group dispatcher per code group. The checker library does this when it loads.
void InstallMessageRoutes();

}  // namespace msg
