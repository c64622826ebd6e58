#pragma once
// The check engine as the message builder's host: texts, host entries and counters through the
// engine and its interface object, the lane context from the engine's run context.
#include "MessageHost.h"

class CDataCheckEngine;

class EngineMessageHost final : public msg::IMessageHost {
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
    bool HasProfileSwitch(unsigned index) const override;

private:
    CDataCheckEngine& engine_;
};
