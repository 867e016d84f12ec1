/*
 * Wraps a bundled PNG's path in an icon engine that decodes lazily: every request for a picture, a
 * size or the sizes on offer goes through Loaded(), which decodes the file on the first such
 * request and keeps the icon for all later ones. Only isNull, key and clone answer without
 * touching the file, so making the icon and asking whether it is null cost no decoding.
 */
#include "app/bundled_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QPixmap>

namespace expcalc {

namespace {

class TBundledPngEngine final : public QIconEngine {
public:
    explicit TBundledPngEngine(QString path) : path_(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Loaded().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Loaded().availableSizes(mode, state);
    }
    // Asked before every window is made: answered without reading the file,
    // which is part of the program.
    bool isNull() override { return path_.isEmpty(); }
    QString key() const override { return QStringLiteral("expcalc-bundled-png"); }
    // The copy takes the path, the flag and any icon already loaded, so a clone made after first
    // use does not decode again.
    QIconEngine* clone() const override { return new TBundledPngEngine(*this); }

private:
    const QIcon& Loaded() {
        // The flag is set whatever the decoding gives, so a file that fails to decode is tried
        // once only; icon_ then stays a null QIcon and every later request is answered from it.
        if (!loaded_) {
            loaded_ = true;
            // Named as PNG, so that no image plugin is asked.
            const QImage image(path_, "PNG");
            if (!image.isNull()) {
                icon_ = QIcon(QPixmap::fromImage(image));
            }
        }
        return icon_;
    }

    QString path_;
    bool loaded_ = false;
    QIcon icon_;
};

}  // namespace

QIcon BundledPngIcon(const QString& path) {
    return QIcon(new TBundledPngEngine(path));
}

}  // namespace expcalc
