#pragma once

#include "Ui/Grid/PmDBGridEh.h"

// The grid features of the program's datasets: the sort markers of a grid
// that sorts locally become the dataset's index order (a detail dataset
// keeps its master fields in front, since its link to the master rests on
// them), and the filter row of a grid that filters locally becomes a
// filter of the dataset. That filter is the dataset's view filter, beside
// its own Filter, so that a window's filters and the grid's narrow the
// records together and neither clears the other.
class TADDatasetFeaturesEh : public TPmDatasetFeaturesEh
{
public:
    void ApplySorting(TDBGridEh &grid, ::DataSet &dataSet, bool isReopen) override;
    void ApplyFilter(TDBGridEh &grid, ::DataSet &dataSet, bool isReopen) override;
    void ClearFilter(TDBGridEh &grid, ::DataSet &dataSet) override;

    // "A;B:D" from the sort-marked columns in marking order (":D" after an
    // up marker), without the master-field prefix.
    static QString SortMarkersIndexFieldNames(const TDBGridEh &grid);
};

// Start-up: the features serve every dataset of the program.
void PmADDatasetFeaturesEhInitialize();
void PmADDatasetFeaturesEhFinalize();
