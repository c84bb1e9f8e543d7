/*
 * Copies the look of each visible form and control into plain records once, in the constructor,
 * and later builds Qt widgets from those records alone. open() can therefore run any number of
 * times without touching the real forms again, and the cost of reading them stays outside it.
 * Parent links are kept as positions in a window's item list, which lets the bare widgets be
 * nested like the real ones. The built windows live until close(), the next open() or the end of
 * the object.
 */
#pragma once

// The floor of a window's opening: the same widgets made bare, as a plain Qt program would make
// them, shown and painted. Every control of the kit that has a widget on screen becomes the plain
// Qt widget of its kind (a label, a line edit, a push button, a picture label, a list...) at the
// same place and size, with the same text, font and colours, inside the same containers.
#include "platform/ui/ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

// What a bare window is made from: every control on view, taken once from the real window.
class BareWindows {
public:
    // Takes the forms' controls that are on view (their widgets made and shown).
    explicit BareWindows(const std::vector<ui::Form*>& forms) {
        for (ui::Form* f : forms) {
            QWidget* top = f->widget();
            // A form that is not on screen adds no window, so the forms must be shown before this
            // object is made.
            if (!top || !top->isVisible()) continue;
            Window w;
            w.geometry = top->geometry();
            w.palette = top->palette();
            w.title = top->windowTitle();
            for (ui::Control* c : f->Controls()) {
                if (!c->hasWidget()) continue;
                QWidget* cw = c->widget();
                // Asks about visibility within the form, so a control inside a hidden container is
                // left out too.
                if (!cw->isVisibleTo(top)) continue;
                // The size before the push is the position the item is about to get, so this
                // insert has to come before push_back.
                w.index.insert(cw, int(w.items.size()));
                w.items.push_back(take(c, cw));
            }
            // Parents are looked up only once every item is in the index, since a control may be
            // listed before its container. A parent that is not itself a taken control, such as
            // the form, gives -1.
            for (Item& i : w.items)
                i.parent = w.index.value(i.parentWidget, -1);
            windows_.push_back(std::move(w));
        }
    }

    // Counts the taken controls over all windows; the top-level windows themselves are not
    // included.
    int widgets() const {
        int n = 0;
        for (const Window& w : windows_)
            n += int(w.items.size());
        return n;
    }

    // Makes the bare windows, shows them and paints them; they go when the next one is made.
    void open() {
        // Destroys the previous set within this call; calling close() beforehand keeps that work
        // out of open().
        shown_.clear();
        for (const Window& w : windows_) {
            auto top = std::make_unique<QWidget>();
            top->setGeometry(w.geometry);
            top->setPalette(w.palette);
            top->setAutoFillBackground(true);
            top->setWindowTitle(w.title);
            // A container is made before what it holds, whatever the order of the controls.
            std::vector<QWidget*> made(w.items.size(), nullptr);
            // Makes item i at most once, its parent first. If item 0 lies in item 2, ensure(0)
            // calls ensure(2), which makes the container, and the loop later finds item 2 already
            // made. The recursion ends because parent links follow a widget tree, which has no
            // cycles.
            const std::function<QWidget*(int)> ensure = [&](int i) {
                if (!made[size_t(i)]) {
                    const Item& it = w.items[size_t(i)];
                    made[size_t(i)] = make(it, it.parent >= 0 ? ensure(it.parent) : top.get());
                }
                return made[size_t(i)];
            };
            for (size_t i = 0; i < w.items.size(); ++i)
                ensure(int(i));
            // Shown after its children exist: Qt shows existing children along with their parent,
            // while a child added to a visible parent stays hidden until shown itself.
            top->show();
            shown_.push_back(std::move(top));
        }
        QApplication::processEvents();
    }
    // Deletes the windows and, through Qt's parent ownership, all widgets in them. The records
    // remain, so open() can follow.
    void close() { shown_.clear(); }

private:
    // The plain widget to build; Plain is what a control keeps when take() recognises none of its
    // types.
    enum class Kind {
        Plain,
        Label,
        Edit,
        Button,
        Check,
        Option,
        Picture,
        Frame,
        List,
        Combo,
        Grid,
        Bar,
        Progress,
        Date
    };
    // One control's record. parentWidget serves only as a lookup key in the constructor;
    // afterwards parent holds the position in the same window's items, or -1 for the window
    // itself.
    struct Item {
        Kind kind = Kind::Plain;
        QWidget* parentWidget = nullptr;
        int parent = -1;
        QRect geometry;
        QFont font;
        QPalette palette;
        bool fill = false;
        QString text;
        // The entries of a list or combo, or a grid's cell texts row after row.
        QStringList items;
        QPixmap picture;
        // The grid's full size, even where fewer rows of text were taken.
        int rows = 0, cols = 0;
    };
    struct Window {
        QRect geometry;
        QPalette palette;
        QString title;
        std::vector<Item> items;
        // From real widget to position in items, needed only while the parents are resolved.
        QHash<QWidget*, int> index;
    };

    // Reads the properties common to all widgets first, then what its type adds. The first
    // matching cast wins, so a type derived from another one tested here must be tested before it.
    static Item take(ui::Control* c, QWidget* w) {
        Item i;
        i.parentWidget = w->parentWidget();
        i.geometry = w->geometry();
        i.font = w->font();
        i.palette = w->palette();
        i.fill = w->autoFillBackground();
        if (auto* l = dynamic_cast<ui::Label*>(c)) {
            i.kind = Kind::Label;
            i.text = l->Caption();
            // For a label the back style decides the fill, replacing the widget's own flag read
            // above.
            i.fill = l->BackStyle() == ui::vbOpaque;
        } else if (auto* t = dynamic_cast<ui::TextBox*>(c)) {
            i.kind = Kind::Edit;
            i.text = t->Text();
        } else if (auto* b = dynamic_cast<ui::CommandButton*>(c)) {
            i.kind = Kind::Button;
            i.text = b->Caption();
            i.picture = b->Picture();
        } else if (auto* s = dynamic_cast<ui::SkinButton*>(c)) {
            i.kind = Kind::Button;
            i.text = s->Caption();
            i.picture = s->Picture();
        } else if (auto* tb = dynamic_cast<ui::TabButton*>(c)) {
            i.kind = Kind::Button;
            i.text = tb->TabCaption(0);
        } else if (auto* k = dynamic_cast<ui::CheckBox*>(c)) {
            i.kind = Kind::Check;
            i.text = k->Caption();
        } else if (auto* o = dynamic_cast<ui::OptionButton*>(c)) {
            i.kind = Kind::Option;
            i.text = o->Caption();
        } else if (auto* im = dynamic_cast<ui::Image*>(c)) {
            i.kind = Kind::Picture;
            i.picture = im->Picture();
        } else if (auto* a = dynamic_cast<ui::AlphaImage*>(c)) {
            i.kind = Kind::Picture;
            i.picture = a->Picture();
        } else if (auto* f = dynamic_cast<ui::Frame*>(c)) {
            i.kind = Kind::Frame;
            i.text = f->Caption();
        } else if (dynamic_cast<ui::Shape*>(c) || dynamic_cast<ui::Line*>(c)) {
            i.kind = Kind::Frame;
        } else if (auto* lb = dynamic_cast<ui::ListBox*>(c)) {
            i.kind = Kind::List;
            for (int n = 0; n < lb->ListCount(); ++n)
                i.items << lb->List(n);
        } else if (auto* cb = dynamic_cast<ui::ComboBox*>(c)) {
            i.kind = Kind::Combo;
            for (int n = 0; n < cb->ListCount(); ++n)
                i.items << cb->List(n);
        } else if (auto* g = dynamic_cast<ui::Grid*>(c)) {
            i.kind = Kind::Grid;
            i.rows = g->Rows();
            i.cols = g->Cols();
            // At most 40 rows of text are taken, so a grid of 100 rows and 3 columns stores 120
            // texts.
            for (int r = 0; r < std::min(g->Rows(), 40); ++r)
                for (int col = 0; col < g->Cols(); ++col)
                    i.items << g->TextMatrix(r, col);
        } else if (dynamic_cast<ui::ScrollBar*>(c)) {
            i.kind = Kind::Bar;
        } else if (dynamic_cast<ui::ProgressBar*>(c)) {
            i.kind = Kind::Progress;
        } else if (dynamic_cast<ui::DatePicker*>(c)) {
            i.kind = Kind::Date;
        }
        return i;
    }

    // Builds the widget as a child of parent, which owns it. Every Kind needs a case that sets w,
    // because the shared properties are applied through it after the switch.
    static QWidget* make(const Item& it, QWidget* parent) {
        QWidget* w = nullptr;
        switch (it.kind) {
        case Kind::Label:
            w = new QLabel(it.text, parent);
            break;
        case Kind::Edit:
            w = new QLineEdit(it.text, parent);
            break;
        case Kind::Button: {
            auto* b = new QPushButton(it.text, parent);
            if (!it.picture.isNull()) b->setIcon(QIcon(it.picture));
            w = b;
            break;
        }
        case Kind::Check:
            w = new QCheckBox(it.text, parent);
            break;
        case Kind::Option:
            w = new QRadioButton(it.text, parent);
            break;
        case Kind::Picture: {
            auto* l = new QLabel(parent);
            l->setPixmap(it.picture);
            // Stretches the picture to the label's size instead of drawing it at its own.
            l->setScaledContents(true);
            w = l;
            break;
        }
        case Kind::Frame: {
            auto* f = new QFrame(parent);
            // A QFrame has no frame shape by default and would draw no border.
            f->setFrameShape(QFrame::Box);
            w = f;
            break;
        }
        case Kind::List: {
            auto* l = new QListWidget(parent);
            l->addItems(it.items);
            w = l;
            break;
        }
        case Kind::Combo: {
            auto* c = new QComboBox(parent);
            c->addItems(it.items);
            w = c;
            break;
        }
        case Kind::Grid: {
            // Must be the same limit as in take(). Cell (r, c) is text r * cols + c: with 3
            // columns, row 2, column 1 is text 7. The table owns the items set into it.
            const int rows = std::min(it.rows, 40);
            auto* t = new QTableWidget(rows, it.cols, parent);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < it.cols; ++c)
                    t->setItem(r, c, new QTableWidgetItem(it.items.value(r * it.cols + c)));
            w = t;
            break;
        }
        case Kind::Bar:
            w = new QScrollBar(parent);
            break;
        case Kind::Progress:
            w = new QProgressBar(parent);
            break;
        case Kind::Date:
            w = new QDateEdit(parent);
            break;
        case Kind::Plain:
            w = new QWidget(parent);
            break;
        }
        // Position is relative to the parent, which is why the nesting has to match the real
        // window's.
        w->setGeometry(it.geometry);
        w->setFont(it.font);
        w->setPalette(it.palette);
        w->setAutoFillBackground(it.fill);
        return w;
    }

    // Filled by the constructor and only read afterwards.
    std::vector<Window> windows_;
    // Owns the top-level windows now open; empty before open() and after close().
    std::vector<std::unique_ptr<QWidget>> shown_;
};

} // namespace bench
