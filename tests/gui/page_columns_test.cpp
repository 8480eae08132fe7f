// The columns that meet every page: wherever a row of 32-bit pixels starts in
// memory and however wide it is, each 4 KiB page it spans holds one of them;
// the row's first and last pixels are among them, they are few, and an empty
// row has none.
#include "gui/widgets/page_columns.h"

#include <QtTest>
#include <set>

class PageColumnsTest : public QObject {
    Q_OBJECT

private slots:
    void meetEveryPageOfARow_data()
    {
        QTest::addColumn<int>("rowStart");  // byte offset of the row's first pixel
        QTest::newRow("at a page's start") << 0;
        QTest::newRow("one pixel into a page") << 4;
        QTest::newRow("mid-page") << 2048;
        QTest::newRow("at a page's last pixel") << 4092;
    }

    void meetEveryPageOfARow()
    {
        QFETCH(int, rowStart);
        constexpr long kPage = 4096;
        for (int width = 1; width <= 5000; ++width) {
            const std::vector<int> columns = quorelix::ColumnsMeetingEveryPage(0, width - 1);
            std::set<long> met;
            for (const int column : columns) {
                QVERIFY(column >= 0 && column < width);
                met.insert((rowStart + 4L * column) / kPage);
            }
            const long firstPage = rowStart / kPage;
            const long lastPage = (rowStart + 4L * width - 1) / kPage;
            for (long page = firstPage; page <= lastPage; ++page)
                QVERIFY2(met.count(page) == 1, qPrintable(QString("width %1: page %2 not met").arg(width).arg(page)));
            QCOMPARE(columns.front(), 0);
            QCOMPARE(columns.back(), width - 1);
            QVERIFY(columns.size() <= static_cast<std::size_t>(width / 1024 + 2));
        }
    }

    void startAnywhere()
    {
        const std::vector<int> columns = quorelix::ColumnsMeetingEveryPage(-300, 2000);
        QCOMPARE(columns, (std::vector<int>{-300, 724, 1748, 2000}));
        QCOMPARE(quorelix::ColumnsMeetingEveryPage(7, 7), std::vector<int>{7});
        QVERIFY(quorelix::ColumnsMeetingEveryPage(10, 9).empty());
    }
};

QTEST_APPLESS_MAIN(PageColumnsTest)
#include "page_columns_test.moc"
