#pragma once
// What the tree shows of its model: with "Nur geänderte anzeigen" only parameters whose value
// differs from their default, with a search text only parameters whose name or identifier
// contains it (case-insensitive, umlauts as typed); both combine. A group stays while one of
// its parameters stays; the root line always stays. Nothing is removed from the model.

#include <QSortFilterProxyModel>

namespace kembrix {

struct ParamTable;

class ParamTreeFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ParamTreeFilter(const ParamTable& g, QObject* parent = nullptr);

    void SetOnlyChanged(bool on);
    void SetSearchText(const QString& text);
    const QString& SearchText() const { return search_; }
    bool Searching() const { return !search_.isEmpty(); }

    // True when parameter n passes both filters.
    bool Shows(int n) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const ParamTable& g_;
    bool onlyChanged_ = false;
    QString search_;
};

}  // namespace kembrix
