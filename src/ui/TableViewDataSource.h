#pragma once

class QWidget;
class TableView;
class TableViewCell;

// What a TableView asks of its owner. Sections and rows are numbered from 0.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView* /*table*/) { return 1; }
    virtual int numberOfRowsInSection(TableView* table, int section) = 0;
    virtual double heightForRow(TableView* table, int section, int row) = 0;
    virtual double heightForHeaderInSection(TableView* /*table*/, int /*section*/) { return 0; }
    // A new view owned by the table from then on; nullptr for none.
    virtual QWidget* viewForHeaderInSection(TableView* /*table*/, int /*section*/) {
        return nullptr;
    }
    // A configured row; take it from dequeueReusableCell() when the table has one.
    virtual TableViewCell* cellForRow(TableView* table, int section, int row) = 0;
};
