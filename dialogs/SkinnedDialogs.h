#pragma once

#include "platform/QtDialogs.h"

// The dialogs a person answers, with our own skinned colour and folder
// dialogs in place of the toolkit's.
class SkinnedDialogs : public QtDialogs
{
public:
    std::optional<QString> SelectFolder(const QString& caption, const QString& startFolder) override;
    std::optional<std::uint32_t> SelectColor(std::uint32_t initial) override;
};

// Makes the skinned dialogs the program's dialogs service; programs with
// windows call it once at start.
void InstallSkinnedDialogs();
