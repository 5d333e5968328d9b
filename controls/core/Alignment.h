#pragma once

// How a caption lies across its box: buttons, check boxes, status panels,
// menu items and title bars all take it.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
