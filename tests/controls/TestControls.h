#pragma once

#include "controls/core/ControlKinds.h"
#include "controls/core/sCommonData.h"
#include "controls/core/sFade.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

// The skinned control of the tests: it owns a TsCommonData, composes its
// cache from its parent's background and its section when dirty, shows it
// in paintEvent, fades between its normal and hot looks, and records the
// sub-commands that are a control's own to handle.
class TsTestControl : public QWidget
{
    Q_OBJECT

public:
    // An empty section takes the kind's default section.
    TsTestControl(QWidget* parent, int kind, const std::string& section = {});

    // Composes the cache now, in the hot look while the control is hot.
    void RebuildCache();

    TsCommonData SkinData;
    QPointer<TsFadeTimer> FadeTimer;
    TovAnimatEvents AnimatEvents = aeGlobalDef;
    bool ShowsFadeFrames = true; // answers sub-command 24 by showing the frame itself
    bool KeepsFadeFrames = true; // records a copy of each frame in FadeFrames
    std::vector<int> Received;   // the sub-commands handled by the control itself
    std::vector<TBitmap> FadeFrames; // frames handed over with sub-command 24
    std::vector<TBitmap> Painted;    // what each paint showed

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool HandleOwnCommand(SkinCommandEvent& command);
};
