#pragma once

#include "platform/ui/codes.h"

#include "platform/ui/control.h"

#include <vector>

namespace ui {

// A list of texts. Click fires on every change of the selection: a click of the operator, and
// every write of ListIndex or Selected(i) by code that changes it.
class ListBox : public Control {
public:
    ListBox(Container* parent, const QString& name);

    // Adds at the end, or before index.
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;
    void setList(int index, const QString& item);
    int ListCount() const { return int(items_.size()); }
    // Where the last AddItem put its item.
    int NewIndex() const { return newIndex_; }
    int ItemData(int index) const;
    void setItemData(int index, int value);

    // The selected item (single selection) or the item with the focus mark (multiple); -1 none.
    int ListIndex() const { return listIndex_; }
    void setListIndex(int index);
    bool Selected(int index) const;
    void setSelected(int index, bool on);
    int SelCount() const;
    // The text of the item at ListIndex.
    QString Text() const;
    // 0 one item at a time, 1 a click toggles an item, 2 Shift and Ctrl extend the selection.
    MultiSelectKind MultiSelect() const { return MultiSelectKind(multiSelect_); }
    void setMultiSelect(MultiSelectKind mode);

protected:
    QWidget* createWidget(QWidget* parent) override;
    void syncWidget() override;
    bool canFocus() const override { return true; }
    QColor defaultBackColor() const override;
    QColor defaultForeColor() const override;

private:
    struct Item {
        QString text;
        bool selected = false;
        int data = 0;
    };
    bool valid(int index) const { return index >= 0 && index < int(items_.size()); }
    void pushSelection();
    void pullSelection();

    std::vector<Item> items_;
    int listIndex_ = -1, newIndex_ = -1, multiSelect_ = 0;
    bool syncing_ = false;
};

// A drop-down list (Style 2) or a box with a drop-down list (Style 0). Click fires when ListIndex
// changes; Change when the text of a Style 0 box changes.
class ComboBox : public Control {
public:
    ComboBox(Container* parent, const QString& name);

    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;
    int ListCount() const { return int(items_.size()); }
    int ListIndex() const { return listIndex_; }
    void setListIndex(int index);
    const QString& Text() const { return text_; }
    void setText(const QString& text);
    ComboKind Style() const { return ComboKind(style_); }
    void setStyle(ComboKind style);

protected:
    QWidget* createWidget(QWidget* parent) override;
    void syncWidget() override;
    bool canFocus() const override { return true; }
    QColor defaultBackColor() const override;
    QColor defaultForeColor() const override;
    // A combo box keeps its height: it follows its font.
    void scaleBy(float sx, float sy, float fontscale) override;

private:
    void push();
    void watchEdit();

    std::vector<QString> items_;
    QWidget* watchedEdit_ = nullptr;
    int listIndex_ = -1, style_ = 0;
    QString text_;
    bool syncing_ = false;
};

} // namespace ui
