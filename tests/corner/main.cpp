// The corner's test classes, run one after another in one program.
#include <QApplication>

namespace zorbly {
int RunGateDialogTests(int argc, char **argv);
int RunCornerWindowTests(int argc, char **argv);
} // namespace zorbly

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    int failed = zorbly::RunGateDialogTests(argc, argv);
    failed += zorbly::RunCornerWindowTests(argc, argv);
    return failed;
}
