#pragma once

#include "dialogs/SkinnedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// The real skinned dialogs service for one test; the one before comes back after.
class ScopedSkinnedDialogs : public SkinnedDialogs
{
public:
    ScopedSkinnedDialogs() : previous_(InstallDialogs(this)) {}
    ~ScopedSkinnedDialogs() override { InstallDialogs(previous_); }
    ScopedSkinnedDialogs(const ScopedSkinnedDialogs&) = delete;
    ScopedSkinnedDialogs& operator=(const ScopedSkinnedDialogs&) = delete;

private:
    Dialogs* previous_;
};

// Hands the next modal dialog, as soon as its loop runs, to driver; one the
// driver leaves open is cancelled, so a failing driver never blocks the test.
template <typename Dialog>
void DriveNextModal(std::function<void(Dialog&)> driver)
{
    QTimer::singleShot(0, qApp, [driver = std::move(driver)] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal) {
            ADD_FAILURE() << "no modal dialog is shown";
            return;
        }
        if (auto* typed = qobject_cast<Dialog*>(modal))
            driver(*typed);
        else
            ADD_FAILURE() << "another dialog was shown: " << modal->objectName().toStdString();
        if (modal->isVisible())
            modal->reject();
    });
}
