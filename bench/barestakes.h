#pragma once

// The floor of a stake entry: the same number of stake boxes made bare, as a plain Qt program makes
// them (line edits in one shown window), each change of a box counted into a total label (each text read
// digit by digit): by the change alone (the least a count can do), or by every box read afresh where the
// figure's own ticket recounts so.
#include "benchutil.h"

#include "shared/stakerules.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <memory>
#include <vector>

namespace bench {

class BareStakes {
public:
    enum class Count { ByChange, Afresh };

    explicit BareStakes(int boxes, Count count = Count::ByChange)
        : window_(std::make_unique<QWidget>()), count_(count), values_(size_t(boxes), 0.0) {
        window_->resize(1024, 768);
        total_ = new QLabel(window_.get());
        total_->setGeometry(0, 740, 200, 20);
        boxes_.reserve(size_t(boxes));
        for (int i = 0; i < boxes; ++i) {
            auto* box = new QLineEdit(window_.get());
            box->setGeometry(4 + 28 * (i % 36), 4 + 20 * (i / 36 % 36), 26, 18);
            box->setMaxLength(4);
            QObject::connect(box, &QLineEdit::textChanged,
                             [this, i](const QString& text) { changed(i, text); });
            boxes_.push_back(box);
        }
        window_->show();
        QApplication::processEvents();
    }

    int size() const { return int(boxes_.size()); }
    QLineEdit& operator[](int i) { return *boxes_[size_t(i)]; }
    QWidget& window() { return *window_; }
    double total() const { return total_->text().toDouble(); }
    // Every box emptied, each emptying counted.
    void clear() {
        for (QLineEdit* b : boxes_)
            b->clear();
    }
    // Many writes as one: counted once, when all are written.
    template <class F> void bulk(F writes) {
        quiet_ = true;
        writes();
        quiet_ = false;
        double sum = 0;
        for (size_t i = 0; i < boxes_.size(); ++i)
            sum += values_[i] = double(bareNumber(boxes_[i]->text()));
        show(sum);
    }

private:
    void changed(int i, const QString& text) {
        if (quiet_) return;
        if (count_ == Count::Afresh) {
            double sum = 0;
            for (const QLineEdit* b : boxes_)
                sum += double(bareNumber(b->text()));
            show(sum);
            return;
        }
        const double v = double(bareNumber(text));
        sum_ += v - values_[size_t(i)];
        values_[size_t(i)] = v;
        show(sum_);
    }
    void show(double sum) {
        sum_ = sum;
        total_->setText(QString::number(sum));
    }

    std::unique_ptr<QWidget> window_;
    Count count_;
    std::vector<QLineEdit*> boxes_;
    std::vector<double> values_;
    double sum_ = 0;
    QLabel* total_ = nullptr;
    bool quiet_ = false;
};

// The floor of typing into a stake box: one plain line edit, focused in a shown window, with the
// stake entry's own key filter (stakerules::keyfilter: digits, Backspace and Tab, three digits at
// most), each change counted into a total label by the change.
class BareTypedStake : public QObject {
public:
    BareTypedStake() : window_(std::make_unique<QWidget>()) {
        window_->resize(1024, 768);
        total_ = new QLabel(window_.get());
        total_->setGeometry(0, 740, 200, 20);
        box_ = new QLineEdit(window_.get());
        box_->setGeometry(4, 4, 26, 18);
        box_->installEventFilter(this);
        QObject::connect(box_, &QLineEdit::textChanged, [this](const QString& text) {
            const double v = double(bareNumber(text));
            sum_ += v - value_;
            value_ = v;
            total_->setText(QString::number(sum_));
        });
        window_->show();
        QApplication::processEvents();
    }

    QLineEdit& box() { return *box_; }
    // The window in front and its box focused, as the screen's box is before the keys.
    void focus() {
        window_->activateWindow();
        box_->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != box_ || e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->text().isEmpty()) return false;
        const stakerules::Typed typed = stakerules::keyfilter(k->text().at(0).unicode(), false);
        if (typed.limit) box_->setMaxLength(stakerules::kTypedLength);
        return typed.key == 0; // a refused character reaches no box
    }

private:
    std::unique_ptr<QWidget> window_;
    QLineEdit* box_ = nullptr;
    QLabel* total_ = nullptr;
    double sum_ = 0, value_ = 0;
};

} // namespace bench
