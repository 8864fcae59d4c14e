/*
 * Builds message dialogs without running them and inspects the widget tree and its size request.
 * One test looks for the icon that belongs to a style, the other measures whether the caption fits
 * the title bar. Both need a display, and each dialog is destroyed before the next one is made.
 */
#include <gtest/gtest.h>

#include "platform/cp932_literal.h"
#include "platform/text_encoding.h"
#include "platform/gtk/gtk_message_box.h"

#include <string>

namespace {

using namespace platform;
using platform::gtk::NewMessageDialog;

class GtkMessageBoxTest : public testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, since GTK cannot create widgets
        // without a display.
        if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    }
};

// The shown image of a dialog's tree, or null.
GtkImage* ShownImage(GtkWidget* widget) {
    // This reads the widget's own visible flag, so it works although the dialog was never put on
    // the screen.
    if (GTK_IS_IMAGE(widget) && gtk_widget_get_visible(widget)) return GTK_IMAGE(widget);
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkImage* found = nullptr;
    for (GList* child = children; child != nullptr && found == nullptr; child = child->next) {
        found = ShownImage(GTK_WIDGET(child->data));
    }
    // The list belongs to the caller but the widgets stay with their container, so the links are
    // freed and nothing is unreferenced.
    g_list_free(children);
    return found;
}

TEST_F(GtkMessageBoxTest, ABoxShowsTheIconItsStyleNamesFromTheTheme) {
    const struct {
        unsigned style;
        const char* icon;
    } cases[] = {
        {MB_OK, nullptr},
        {MB_TOPMOST, nullptr},
        {MB_ICONERROR, "dialog-error"},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "dialog-question"},
        {MB_ICONWARNING, "dialog-warning"},
        {MB_ICONINFORMATION, "dialog-information"},
    };
    GtkIconTheme* theme = gtk_icon_theme_get_default();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        GtkWidget* dialog = NewMessageDialog(nullptr, "中断しますか？"_sj, "Quorvane", c.style);
        GtkImage* image = ShownImage(dialog);
        if (c.icon == nullptr) {
            EXPECT_EQ(image, nullptr);
        } else {
            ASSERT_NE(image, nullptr);
            const char* name = nullptr;
            // The name stays owned by the image, so it is compared before the dialog is destroyed
            // and is not freed.
            gtk_image_get_icon_name(image, &name, nullptr);
            EXPECT_STREQ(name, c.icon);
            // The desktop's theme really has it, at the size a box shows.
            GdkPixbuf* pixbuf = gtk_icon_theme_load_icon(theme, c.icon, 48, GTK_ICON_LOOKUP_FORCE_SIZE, nullptr);
            EXPECT_NE(pixbuf, nullptr);
            if (pixbuf != nullptr) g_object_unref(pixbuf);
        }
        gtk_widget_destroy(dialog);
    }
}

// The width of a caption's text in the bold face title bars use.
int BoldTextWidth(GtkWidget* widget, const char* utf8, int* height) {
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, nullptr);
    // The text goes into the markup unescaped, so captions passed here must not contain < or &.
    std::string markup = std::string("<b>") + utf8 + "</b>";
    pango_layout_set_markup(layout, markup.c_str(), -1);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, height);
    g_object_unref(layout);
    return width;
}

TEST_F(GtkMessageBoxTest, ABoxIsWideEnoughForItsWholeCaptionAndTheTitleBarsButtons) {
    int previous = 0;
    // Ordered from the shortest to the longest, because each minimum must exceed the one before.
    for (const char* caption : {"ERROR"_sj, "日本軍敗北"_sj, "日本軍戦略的勝利"_sj, "Plimsadeダイアログボックス1000"_sj}) {
        GtkWidget* dialog = NewMessageDialog(nullptr, "x", caption, MB_OK);
        int minimum = 0;
        int natural = 0;
        gtk_widget_get_preferred_width(dialog, &minimum, &natural);
        int height = 0;
        // Four bar heights stand for one icon and three buttons: a text 20 pixels high asks for 80
        // pixels beyond its own width.
        const int text = BoldTextWidth(dialog, text::Cp932ToUtf8(caption).c_str(), &height);
        // Room for the window's icon and three buttons about as wide as the bar is high.
        EXPECT_GE(minimum, text + 4 * height) << text::Cp932ToUtf8(caption);
        EXPECT_GT(minimum, previous) << "a longer caption gives a wider box";
        previous = minimum;
        gtk_widget_destroy(dialog);
    }
}

}  // namespace
