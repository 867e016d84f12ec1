#pragma once
// The program's icon as pixels, made by the build from the installed PNG
// (window/icon_pixels_tool.cpp): Qt's reading of the file, one
// QImage::Format_ARGB32_Premultiplied pixel after another, row by row.

namespace expcalc {

extern const unsigned char kProgramIconPixels[];
extern const int kProgramIconWidth;
extern const int kProgramIconHeight;

}  // namespace expcalc
