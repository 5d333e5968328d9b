#pragma once

class QDockWidget;

// Gives a dock window the editor's own title bar: its caption and the float
// and close buttons with the editor's scalable icons. Dragging and
// double-clicking the caption still move and float the dock.
void GiveDockTitle(QDockWidget& dock);
