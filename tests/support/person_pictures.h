// Where tests write the pictures they make for a person to look at (a gallery, a picture of a
// dealt hand): the folder named by TVK_WIDGET_PNG_DIR, or, without it, "widget_pngs" beside the
// test program. Every picture test writes there, so one variable gathers them all.
#pragma once

#include <string>

// The folder, ending in "/", made when missing.
std::string PersonPictureFolder();
