#pragma once

#include "CPopPicker.h"

#include <QVector>

class CVrkCliMod;
class QLabel;
class QTreeWidget;

namespace Zones {

struct SelectedItem
{
    QString key;
    QString name;
};

} // namespace Zones

/// The server's zones of responsibility in their folders, of which the user chooses one.
class ZonesTreeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZonesTreeWidget(QWidget* parent = nullptr);

    /// The zones are loaded through this window's session.
    void init(CVrkCliMod* module) { m_module = module; }
    /// Asks the server for the zones and selects the chosen one. A failure is shown in their place.
    void reload();

    void setSelectedZones(const QVector<Zones::SelectedItem>& zones) { m_selected = zones; }
    /// Empty while a folder, or nothing, is selected.
    QVector<Zones::SelectedItem> selectedZones() const { return m_selected; }

signals:
    void choiceChanged();

private:
    void selectZone(const QString& key);
    void takeSelection();

    CVrkCliMod* m_module = nullptr;
    QLabel* m_error;
    QTreeWidget* m_tree;
    QVector<Zones::SelectedItem> m_selected;
};

/// The pop-up around a ZonesTreeWidget.
class ZonesTreeDialog : public CPopPicker
{
    Q_OBJECT

public:
    ZonesTreeDialog(QWidget* parent, int popupId) : ZonesTreeDialog(parent, popupId, new ZonesTreeWidget) {}

    ZonesTreeWidget* widget() const { return m_widget; }

signals:
    /// The choice is the widget's selectedZones().
    void zonesSelected();

private:
    ZonesTreeDialog(QWidget* parent, int popupId, ZonesTreeWidget* widget);

    void loadList() override { m_widget->reload(); }
    void applyChoice() override { emit zonesSelected(); }

    ZonesTreeWidget* m_widget;
};
