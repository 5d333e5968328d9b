#pragma once

#include "controls/adapters/ovContainerWnd.h"

// Framework tool bars: "TOOLBAR" behind "TOOLBUTTON" buttons.
class TovToolBarVCLWnd : public TovContainerWnd
{
public:
    using TovContainerWnd::TovContainerWnd;

protected:
    void AdoptChild(QWidget* child) override;
};
