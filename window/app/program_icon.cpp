#include "app/program_icon.h"

#include <QImage>
#include <QPixmap>

#include "app/deferred_icon.h"
#include "app/program_icon_pixels.h"

namespace expcalc {

QIcon ProgramIcon() {
    return DeferredIcon([] {
        // The image reads the built-in pixels where they are.
        const QImage image(kProgramIconPixels, kProgramIconWidth, kProgramIconHeight,
                           QImage::Format_ARGB32_Premultiplied);
        return QIcon(QPixmap::fromImage(image));
    });
}

}  // namespace expcalc
