#pragma once

class QStyle;

// The style a skinned slider wears: the application's, with the handle and
// the groove where its look draws them, so that presses, drags and hovering
// hit what shows. One instance serves every slider.
QStyle* SkinnedSliderStyle();
