#pragma once

#include "platform/ui/control.h"

#include <QPixmap>
#include <QStringList>
#include <vector>

namespace ui {

// A skinned push button: rounded, in the kit's skin colour (or BackColor), or drawn with a skin
// picture when one is set. Click fires on a left click, Space and Enter.
class SkinButton : public Control {
public:
    SkinButton(Container* parent, const QString& name);

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    const QPixmap& Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    // Off, the button behaves as a picture: neither a click nor Tab nor SetFocus gives it the
    // focus, so a click leaves the focus in the box the operator types into. On by default.
    bool TakesFocus() const { return takesFocus_; }
    void setTakesFocus(bool on);

protected:
    QWidget* createWidget(QWidget* parent) override;
    bool canFocus() const override { return takesFocus_; }
    bool countsEveryPress() const override { return true; }
    QColor defaultBackColor() const override;
    void typeKey(QWidget* w, QKeyEvent* e, int ascii, int typed) override;
    void paint(QPainter& p, const QRect& r) override;

private:
    QString caption_;
    QPixmap picture_;
    bool takesFocus_ = true;
};

// A strip of tabs in one control, side by side (or stacked with Vertical). Each tab has a caption
// and three colours of its own: BackColor1, its base colour (windows mark the tabs that hold bets
// with it); MarkerColor, a band that marks the tab on view (windows set it from the click); and
// TabForeColor, the caption's colour. A click on a tab makes it the SelectedTab and fires
// Click(TabIndex); in a control array the array's Click(Index) fires as well.
class TabButton : public Control {
public:
    TabButton(Container* parent, const QString& name);

    int Tabs() const { return int(tabs_.size()); }
    void setTabs(int count);
    void setTabs(const QStringList& captions);
    QString TabCaption(int tab) const;
    void setTabCaption(int tab, const QString& caption);
    int SelectedTab() const { return selected_; }
    void setSelectedTab(int tab);
    bool Vertical() const { return vertical_; }
    void setVertical(bool on);

    QColor BackColor1(int tab = 0) const;
    void setBackColor1(int tab, const QColor& c);
    void setBackColor1(const QColor& c); // every tab
    // An invalid colour (the default) draws no band.
    QColor MarkerColor(int tab = 0) const;
    void setMarkerColor(int tab, const QColor& c);
    void setMarkerColor(const QColor& c);
    // An invalid colour (the default) picks a colour that reads on the tab.
    QColor TabForeColor(int tab = 0) const;
    void setTabForeColor(int tab, const QColor& c);
    void setTabForeColor(const QColor& c);

    // The tab at a point of the control, in twips; -1 between tabs.
    int TabAt(float x, float y) const;

    Event<int> Click; // TabIndex

protected:
    QWidget* createWidget(QWidget* parent) override;
    int clickButtons() const override { return vbLeftButton; }
    bool countsEveryPress() const override { return true; }
    void clickAt(const QPointF& local) override;
    void paint(QPainter& p, const QRect& r) override;

private:
    struct Tab {
        QString caption;
        QColor back, marker, fore;
    };
    QRect tabRect(int tab, const QRect& r) const;
    bool valid(int tab) const { return tab >= 0 && tab < int(tabs_.size()); }

    std::vector<Tab> tabs_;
    int selected_ = -1;
    bool vertical_ = false;
};

} // namespace ui
