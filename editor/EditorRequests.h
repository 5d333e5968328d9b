#pragma once

#include <QWidget>

class TMainForm;

// The editor's answer to other programs (the style plugin's inspector): a
// window that is never shown, findable by a fixed caption, which shows the
// section asked for in the main form, opening the skin folder named first.
class TEditorRequests : public QWidget
{
public:
    explicit TEditorRequests(TMainForm& form);

    // Shows what the request waiting beside the window sockets asks for.
    void ShowWaitingRequest();

protected:
    bool event(QEvent* event) override;

private:
    TMainForm& form_;
};
