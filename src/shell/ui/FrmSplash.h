#pragma once
// The window shown while the program starts: the maker's logo, "presents", the product name
// and the version.

#include <QWidget>

namespace kembrix {

class FrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit FrmSplash(QWidget* parent = nullptr);
};

}  // namespace kembrix
