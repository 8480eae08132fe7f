// The backing store made ahead: the main window makes it at its final size
// while it is built, and its first paint draws into that same image; a window
// shown at another size gets a store of that size; a window drawn into a store
// made ahead shows the same pixels as one that was not; the main window built
// and closed unshown, again and again, waits for its pages each time.
#include "gui/widgets/backing_store_ahead.h"

#include <QBackingStore>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "gui/main_window/form1.h"

namespace {

const uchar* StoreImageBits(QWidget& window)
{
    QBackingStore* store = window.backingStore();
    if (store == nullptr) return nullptr;
    const auto* image = dynamic_cast<QImage*>(store->paintDevice());
    return image != nullptr ? image->constBits() : nullptr;
}

// A small window of a few controls.
std::unique_ptr<QWidget> SmallWindow()
{
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(new QLabel("Results :"));
    layout->addWidget(new QLineEdit("0.98"));
    window->resize(240, 120);
    return window;
}

}  // namespace

class BackingStoreAheadTest : public QObject {
    Q_OBJECT

private slots:
    void theMainWindowPaintsIntoTheStoreItMadeWhileBuilt()
    {
        quorelix::TForm1 window;
        QBackingStore* store = window.backingStore();
        QVERIFY2(store != nullptr, "the window made no backing store while it was built");
        QCOMPARE(store->size(), window.size());
        const uchar* bits = StoreImageBits(window);
        QVERIFY(bits != nullptr);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.backingStore(), store);
        QCOMPARE(StoreImageBits(window), bits);  // not replaced by one of another size
        QCOMPARE(store->size(), window.size());
    }

    void aWindowShownAtAnotherSizeGetsAStoreOfThatSize()
    {
        const auto window = SmallWindow();
        quorelix::BackingStoreAhead ahead(*window);
        QCOMPARE(window->backingStore()->size(), QSize(240, 120));
        window->resize(320, 160);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(window->backingStore()->size(), QSize(320, 160));
    }

    void theMainWindowBuiltAndDestroyedUnshown()
    {
        for (int i = 0; i < 20; ++i) {
            quorelix::TForm1 window;
            QVERIFY(window.backingStore() != nullptr);
        }
    }

    void drawsTheSamePixelsAsWithoutIt()
    {
        QImage pictures[2];
        for (int ahead = 0; ahead < 2; ++ahead) {
            const auto window = SmallWindow();
            std::unique_ptr<quorelix::BackingStoreAhead> prepared;
            if (ahead == 1) prepared = std::make_unique<quorelix::BackingStoreAhead>(*window);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            QCoreApplication::processEvents();  // the paint the exposure asked for
            const auto* image = dynamic_cast<QImage*>(window->backingStore()->paintDevice());
            QVERIFY(image != nullptr);
            pictures[ahead] = image->copy();  // what reached the store, not a fresh rendering
        }
        QImage blank = pictures[0].copy();
        blank.fill(pictures[0].pixel(0, 0));
        QVERIFY2(pictures[0] != blank, "nothing was painted");
        QCOMPARE(pictures[1], pictures[0]);
    }
};

QTEST_MAIN(BackingStoreAheadTest)
#include "backing_store_ahead_test.moc"
