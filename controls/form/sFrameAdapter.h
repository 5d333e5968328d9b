#pragma once

#include "controls/adapters/ovDialogChildren.h"

#include <QObject>
#include <QPointer>

// Gives a frame (an embedded form part: a plain widget inside a form) its
// background from the skin: the section ("GROUPBOX" unless set) over what
// the frame's parent shows, the frame's own drawing over it. Placed on
// anything but a frame it says so and serves nothing.
class TsFrameAdapter : public QObject
{
public:
    explicit TsFrameAdapter(QObject* owner);
    ~TsFrameAdapter() override;

    TsCommonData SkinData;
    // The frame served, or nullptr.
    QWidget* Frame() const { return frame_; }

private:
    QPointer<QWidget> frame_;
    TovAdapterPtr<TovDlgPanelWnd> adapter_;
};
