/*
 * Keeps the items and selection of a list box and a combo box in plain fields and mirrors them
 * into a Qt widget once there is one, so code can fill and read them earlier. Writes by code go
 * from the fields to the widget with syncing_ set, which stops the widget's signals from being
 * taken for the operator's input. The operator's changes come back through those signals, update
 * the fields and raise the events inside a Dispatch. ListBox edits single rows of its widget,
 * while ComboBox refills the widget on a change.
 */
#include "platform/ui/listbox.h"

#include "platform/ui/form.h"
#include "platform/ui/internal.h"
#include "platform/ui/look.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>

namespace ui {

namespace {

QListWidget* list(QWidget* w) {
    // The cast is unchecked; it holds because createWidget makes a QListWidget.
    return static_cast<QListWidget*>(w);
}

QComboBox* combo(QWidget* w) {
    return static_cast<QComboBox*>(w);
}

} // namespace

// ---- ListBox ----

ListBox::ListBox(Container* parent, const QString& name) : Control(parent, name) {}

QColor ListBox::defaultBackColor() const {
    return look::boxBack();
}

QColor ListBox::defaultForeColor() const {
    return look::text();
}

void ListBox::AddItem(const QString& item, int index) {
    // An index out of range, like the default -1, means the end.
    if (index < 0 || index > int(items_.size())) index = int(items_.size());
    items_.insert(items_.begin() + index, Item{item});
    newIndex_ = index;
    // The mark stays on its item: with item 2 marked, an insertion at 1 moves it to 3. A value of
    // -1 stays -1, since index is never negative here.
    if (listIndex_ >= index) ++listIndex_;
    if (w_) {
        syncing_ = true;
        list(w_)->insertItem(index, item);
        syncing_ = false;
        pushSelection();
    }
}

void ListBox::RemoveItem(int index) {
    if (!valid(index)) return;
    items_.erase(items_.begin() + index);
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    if (w_) {
        // Qt picks another current row when the current one goes. The flag hides that, and
        // pushSelection puts back what the fields say; no Click follows.
        syncing_ = true;
        // takeItem hands the row over to the caller, who must delete it.
        delete list(w_)->takeItem(index);
        syncing_ = false;
        pushSelection();
    }
}

void ListBox::Clear() {
    items_.clear();
    listIndex_ = -1;
    if (w_) {
        syncing_ = true;
        list(w_)->clear();
        syncing_ = false;
    }
}

QString ListBox::List(int index) const {
    return valid(index) ? items_[index].text : QString();
}

void ListBox::setList(int index, const QString& item) {
    if (!valid(index)) return;
    items_[index].text = item;
    if (w_) list(w_)->item(index)->setText(item);
}

int ListBox::ItemData(int index) const {
    return valid(index) ? items_[index].data : 0;
}

void ListBox::setItemData(int index, int value) {
    if (valid(index)) items_[index].data = value;
}

void ListBox::setListIndex(int index) {
    // Click runs only for a real change, and after fields and widget are up to date. With multiple
    // selection this moves the focus mark and leaves the selected flags alone.
    if (index < -1 || index >= int(items_.size()) || index == listIndex_) return;
    listIndex_ = index;
    pushSelection();
    Click();
}

bool ListBox::Selected(int index) const {
    if (!valid(index)) return false;
    // In single selection the answer comes from listIndex_ alone; the items' selected flags count
    // only in the other modes.
    return multiSelect_ == 0 ? index == listIndex_ : items_[index].selected;
}

void ListBox::setSelected(int index, bool on) {
    if (!valid(index)) return;
    if (multiSelect_ == 0) {
        if (on)
            setListIndex(index);
        else if (index == listIndex_)
            setListIndex(-1);
        return;
    }
    if (items_[index].selected == on) return;
    items_[index].selected = on;
    // Only the item written changes: a Buy of many draws deselects them one by one, and resyncing
    // the whole list at each would cost the square of its length.
    if (w_) {
        // The flag also spares the scan of the whole list that pullSelection would make.
        syncing_ = true;
        list(w_)->item(index)->setSelected(on);
        syncing_ = false;
    }
    Click();
}

int ListBox::SelCount() const {
    if (multiSelect_ == 0) return listIndex_ >= 0 ? 1 : 0;
    int n = 0;
    for (const Item& i : items_)
        n += i.selected ? 1 : 0;
    return n;
}

QString ListBox::Text() const {
    return List(listIndex_);
}

void ListBox::setMultiSelect(MultiSelectKind mode) {
    multiSelect_ = std::clamp(int(mode), 0, 2);
    if (!w_) return;
    list(w_)->setSelectionMode(multiSelect_ == 0   ? QAbstractItemView::SingleSelection
                               : multiSelect_ == 1 ? QAbstractItemView::MultiSelection
                                                   : QAbstractItemView::ExtendedSelection);
    // Shows again whichever fields the new mode reads: listIndex_ or the selected flags.
    pushSelection();
}

QWidget* ListBox::createWidget(QWidget* parent) {
    auto* w = new QListWidget(parent);
    w->setFrameShape(QFrame::Box);
    // Lets Qt measure one row for all, which keeps long lists quick.
    w->setUniformItemSizes(true);
    // In a Qt item view the viewport receives the mouse events, not the outer widget.
    attachPart(w->viewport());
    // In single selection both signals lead to pullSelection; once one has stored the new row, the
    // other finds no difference and raises no second Click.
    QObject::connect(w, &QListWidget::itemSelectionChanged, [this] { pullSelection(); });
    // With several selected items the focus mark moves on its own (arrow keys, or just before a
    // click toggles an item); only a change of the selection is a Click.
    QObject::connect(w, &QListWidget::currentRowChanged, [this](int row) {
        if (syncing_) return;
        if (multiSelect_ == 0)
            pullSelection();
        else
            listIndex_ = row;
    });
    return w;
}

void ListBox::syncWidget() {
    applyPalette();
    syncing_ = true;
    QStringList texts;
    texts.reserve(int(items_.size()));
    for (const Item& i : items_)
        texts << i.text;
    // addItems appends, so the widget must still be empty here.
    list(w_)->addItems(texts);
    syncing_ = false;
    setMultiSelect(MultiSelectKind(multiSelect_));
}

void ListBox::pushSelection() {
    if (!w_) return;
    QListWidget* w = list(w_);
    syncing_ = true;
    if (multiSelect_ == 0) {
        if (listIndex_ < 0) {
            w->clearSelection();
            w->setCurrentRow(-1);
        } else {
            w->setCurrentRow(listIndex_, QItemSelectionModel::ClearAndSelect);
        }
    } else {
        for (int i = 0; i < int(items_.size()); ++i)
            w->item(i)->setSelected(items_[i].selected);
        // NoUpdate moves the focus mark without touching the selection just written.
        w->setCurrentRow(listIndex_, QItemSelectionModel::NoUpdate);
    }
    syncing_ = false;
}

void ListBox::pullSelection() {
    // Signals count as the operator's only outside a sync and once the form is loaded.
    if (syncing_ || !form().isLoaded()) return;
    QListWidget* w = list(w_);
    bool changed = false;
    if (multiSelect_ == 0) {
        const QList<QListWidgetItem*> picked = w->selectedItems();
        const int row = picked.isEmpty() ? -1 : w->row(picked.first());
        if (row != listIndex_) {
            listIndex_ = row;
            changed = true;
        }
    } else {
        for (int i = 0; i < int(items_.size()); ++i) {
            const bool on = w->item(i)->isSelected();
            if (on != items_[i].selected) {
                items_[i].selected = on;
                changed = true;
            }
        }
        // The mark follows the widget, but its move alone is not a change and raises no Click.
        listIndex_ = w->currentRow();
    }
    if (!changed) return;
    detail::Dispatch d(&form());
    Click();
}

// ---- ComboBox ----

ComboBox::ComboBox(Container* parent, const QString& name) : Control(parent, name) {}

QColor ComboBox::defaultBackColor() const {
    return look::boxBack();
}

QColor ComboBox::defaultForeColor() const {
    return look::text();
}

void ComboBox::scaleBy(float sx, float sy, float fontscale) {
    Move(Left() * sx, Top() * sy, Width() * sx, Height());
    // At a scale of 1.5 a 10 point font becomes 1.5 * 10 - 2 = 13 points.
    setFontSize(fontscale * float(FontSize()) - 2.0f);
}

void ComboBox::AddItem(const QString& item, int index) {
    if (index < 0 || index > int(items_.size())) index = int(items_.size());
    items_.insert(items_.begin() + index, item);
    if (listIndex_ >= index) ++listIndex_;
    push();
}

void ComboBox::RemoveItem(int index) {
    if (index < 0 || index >= int(items_.size())) return;
    items_.erase(items_.begin() + index);
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    push();
}

void ComboBox::Clear() {
    items_.clear();
    listIndex_ = -1;
    // A Style 2 box has no text apart from its list; a Style 0 box keeps what was typed.
    if (style_ == 2) text_.clear();
    push();
}

QString ComboBox::List(int index) const {
    return index >= 0 && index < int(items_.size()) ? items_[index] : QString();
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= int(items_.size()) || index == listIndex_) return;
    listIndex_ = index;
    const QString text = List(index);
    // Compared before text_ is overwritten. Moving between two items with equal text raises Click
    // but no Change.
    const bool textChanged = text != text_;
    text_ = text;
    push();
    if (textChanged && style_ == 0) fireChange();
    Click();
}

void ComboBox::setText(const QString& text) {
    if (style_ == 2) {
        // The first item with exactly this text is chosen, and Click comes from setListIndex. A
        // text not in the list is ignored.
        const auto it = std::find(items_.begin(), items_.end(), text);
        if (it != items_.end()) setListIndex(int(it - items_.begin()));
        return;
    }
    if (text == text_) return;
    text_ = text;
    push();
    fireChange();
}

void ComboBox::setStyle(ComboKind style) {
    // Every style other than 2 is treated as 0.
    style_ = style == 2 ? 2 : 0;
    if (w_) {
        combo(w_)->setEditable(style_ == 0);
        // Making the box editable gives it a new line edit, which has to be connected.
        watchEdit();
        push();
    }
}

void ComboBox::watchEdit() {
    QLineEdit* e = combo(w_)->lineEdit();
    // There is no line edit while the box is not editable; the comparison keeps the same one from
    // being connected twice.
    if (!e || e == watchedEdit_) return;
    watchedEdit_ = e;
    // textEdited reports typing only, not text set by code. Typing leaves listIndex_ as it is.
    QObject::connect(e, &QLineEdit::textEdited, [this](const QString& t) {
        if (syncing_ || t == text_) return;
        detail::Dispatch d(&form());
        text_ = t;
        fireChange();
    });
}

QWidget* ComboBox::createWidget(QWidget* parent) {
    auto* w = new QComboBox(parent);
    QObject::connect(w, &QComboBox::currentIndexChanged, [this](int index) {
        // currentIndexChanged also fires for changes made by code, hence the syncing_ test. The
        // events follow in the same order as in setListIndex: Change, then Click.
        if (syncing_ || !form().isLoaded() || index == listIndex_) return;
        detail::Dispatch d(&form());
        listIndex_ = index;
        const QString text = List(index);
        const bool textChanged = text != text_;
        text_ = text;
        if (textChanged && style_ == 0) fireChange();
        Click();
    });
    return w;
}

void ComboBox::syncWidget() {
    applyPalette();
    // Editable comes before push, which writes text_ into the line edit.
    combo(w_)->setEditable(style_ == 0);
    watchEdit();
    push();
}

void ComboBox::push() {
    if (!w_) return;
    QComboBox* w = combo(w_);
    // Refilling moves Qt's current index, so the signals stay muted until the index and text are
    // restored.
    syncing_ = true;
    w->clear();
    QStringList texts;
    for (const QString& i : items_)
        texts << i;
    w->addItems(texts);
    w->setCurrentIndex(listIndex_);
    // Must follow setCurrentIndex, which puts the item's own text in the edit and would overwrite
    // typed text.
    if (style_ == 0) w->setEditText(text_);
    syncing_ = false;
}

} // namespace ui
