#pragma once

#include <QString>

#include <cstdint>

// Reaching a window another program made findable (TWindowLink) by its
// caption. A plain local socket, so that a program posting messages (the
// style plugin among them) loads nothing beyond Qt's core for it.

// What a posted message takes on the wire: the message number, then its first
// and second parameter, little-endian.
constexpr int WindowMessageSize = 4 + 8 + 8;

// The folder the windows' sockets lie in, where linked programs may also leave
// what does not fit a message.
QString WindowLinkFolder();
// The local socket a window of this caption listens on.
QString WindowSocketName(const QString& caption);
// Whether a window with exactly this caption is findable now.
bool FindWindowByCaption(const QString& caption);
// Posts the message to the window with exactly this caption without waiting
// for it to be handled; false when there is no such window.
bool PostWindowMessage(const QString& caption, std::uint32_t message, std::int64_t first, std::int64_t second);
