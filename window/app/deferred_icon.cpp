/*
 * Wraps a function that makes an icon in a QIcon engine, so that the icon is only made when a
 * picture, a size or a list of sizes is first asked for. Every paint and size query goes through
 * Made(), which runs the maker once and keeps the result in a state shared by every clone of the
 * engine.
 */
#include "app/deferred_icon.h"

#include <QIconEngine>
#include <QPixmap>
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
        // The scale goes to QIcon::pixmap as its device pixel ratio.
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

    // std::exchange empties Make before the maker runs. So the maker runs at most once, and a call
    // that comes back in while it runs gets the still-empty icon rather than starting it again.
    const QIcon& Made() {
        if (state_->Make) {
            state_->Made = std::exchange(state_->Make, nullptr)();
        }
        return state_->Made;
    }

    std::shared_ptr<TState> state_;
};

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> make) {
    return QIcon(new TDeferredIconEngine(std::move(make)));
}

}  // namespace expcalc
