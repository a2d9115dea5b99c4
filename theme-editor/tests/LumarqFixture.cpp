#include "LumarqFixture.h"

#include "assets/lumarqAssets.h"
#include "platform/vcl/Resources.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

namespace lumarq {

void LumarqFixture::SetUp()
{
    ASSERT_TRUE(folder_.isValid());
    initLumarqAssetsResource();
    vcl::setBitmapResourceFolder(QStringLiteral(":/lumarq/bitmaps"));
    ElementColors.fill(0);
    ElementOpaque.fill(false);
    form_ = std::make_unique<TMForm>();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
}

void LumarqFixture::TearDown()
{
    form_.reset();
    EXPECT_EQ(dialogs_.unexpected(), 0) << "a dialog was shown that the test did not expect";
}

void LumarqFixture::clickCell(int row, int column)
{
    const QRect rect = form_->ColorGrid->visualRect(form_->ColorGrid->model()->index(row, column));
    QTest::mouseClick(form_->ColorGrid->viewport(), Qt::LeftButton, {}, rect.center());
}

void LumarqFixture::doubleClickCell(int row, int column)
{
    const QRect rect = form_->ColorGrid->visualRect(form_->ColorGrid->model()->index(row, column));
    // What a user's double click delivers: press, release, double-click press, release.
    QWidget* viewport = form_->ColorGrid->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, rect.center());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, rect.center());
}

QString LumarqFixture::path(const QString& name) const
{
    return QDir(folder_.path()).filePath(name);
}

void LumarqFixture::focusColorGrid()
{
    form_->mPages->setCurrentIndex(2);
    QApplication::processEvents();
    ASSERT_TRUE(form_->ColorGrid->hasFocus());
}

} // namespace lumarq
