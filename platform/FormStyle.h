#pragma once

#include <Qt>

#include <cstdint>

class QWidget;

// The frame kinds a window is described with, read from its Qt window type
// and hints.
enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// The buttons a window's frame offers, as a set of bits.
enum TBorderIcon : std::uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = std::uint8_t;

// A frameless hint (set by the application, not by a form skinning) is
// bsNone; tool windows are bsToolWindow, or bsSizeToolWin when they can be
// resized; dialogs that cannot be resized are bsDialog; other windows of a
// fixed size are bsSingle, the rest bsSizeable. A fixed size is a minimum
// size equal to the maximum size.
TFormBorderStyle FormBorderStyleOf(const QWidget* form, bool framelessByApplication);

// The frame buttons the window's hints ask for; without any explicit hint,
// the platform's defaults: a normal window gets the system menu, minimize
// and maximize; dialogs and tool windows the system menu only.
TBorderIcons FormBorderIconsOf(const QWidget* form);
// The same for a window's flags (its type and hints).
TBorderIcons FormBorderIconsOf(Qt::WindowFlags flags);

// Whether the window's hints give it a title bar.
bool FormHasCaption(const QWidget* form);

#include <QString>

// A window title as a window manager shows it: Qt's "[*]" placeholder is
// gone, or is "*" while the window is modified (an odd run of placeholders
// loses its last one that way, and "[*][*]" stands for a literal "[*]").
QString ShownWindowTitle(const QString& title, bool modified);
// The title of the form as its window manager would show it.
QString FormShownTitle(const QWidget* form);
