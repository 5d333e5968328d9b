#pragma once

#include <QString>

#include <cstdint>

// Finding a window made findable by TWindowLink, and posting it a message,
// from any process of the same user. Plain sockets: a program that only
// posts (the style plugin) needs no network library.

// A message on the wire: its number, first and second parameter, little-endian.
inline constexpr int WindowMessageSize = 4 + 8 + 8;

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
