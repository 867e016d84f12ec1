#include "app/deferred_icon.h"

#include <png.h>

#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPixmap>
#include <QSysInfo>
#include <memory>

namespace expcalc {

namespace {

class TDeferredIconEngine final : public QIconEngine {
public:
    explicit TDeferredIconEngine(std::function<QIcon()> make) : state_(std::make_shared<TState>()) {
        state_->Make = std::move(make);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Made().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Made().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Made().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Made().availableSizes(mode, state);
    }
    // Asked before every window is made, and by every button given the
    // icon: answered without making it.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("expcalc-deferred"); }
    // Copies share what was made, so it is made once for all of them.
    QIconEngine* clone() const override { return new TDeferredIconEngine(*this); }

private:
    struct TState {
        std::function<QIcon()> Make;
        QIcon Made;
    };

    const QIcon& Made() {
        if (state_->Make) {
            state_->Made = std::exchange(state_->Make, nullptr)();
        }
        return state_->Made;
    }

    std::shared_ptr<TState> state_;
};

// libpng's own reading: Qt's image reader, even when told the format, first
// asks every image plugin whether it knows it, which on X (where the window
// icon is needed before the window shows) costs more than the decoding.
// libpng's reading to 8-bit channels converts 16-bit channels and colour
// spaces other than sRGB, which Qt keeps as they are: those files are read
// by Qt, so that the pixels are always the ones Qt reads.
QImage DecodePng(const QByteArray& bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.constData(), static_cast<std::size_t>(bytes.size())) == 0) {
        return {};
    }
    if ((png.format & PNG_FORMAT_FLAG_LINEAR) != 0 || (png.flags & PNG_IMAGE_FLAG_COLORSPACE_NOT_sRGB) != 0) {
        png_image_free(&png);
        return QImage::fromData(bytes, "PNG");
    }
    // The byte order of a QImage::Format_ARGB32 pixel in memory.
    png.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
    if (image.isNull() || png_image_finish_read(&png, nullptr, image.bits(),
                                                static_cast<png_int_32>(image.bytesPerLine()), nullptr) == 0) {
        png_image_free(&png);
        return {};
    }
    return image;
}

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> make) {
    return QIcon(new TDeferredIconEngine(std::move(make)));
}

QIcon BundledPngIcon(const QString& path) {
    return DeferredIcon([path] {
        QFile file(path);
        const QImage image = file.open(QIODevice::ReadOnly) ? DecodePng(file.readAll()) : QImage();
        return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
    });
}

}  // namespace expcalc
