#pragma once

#include "Ui/Grid/PmDBGridEh.h"

// The grid features of the program's datasets: the sort markers of a grid
// that sorts locally become the dataset's index order. A detail dataset
// keeps its master fields in front, since its link to the master rests on
// them.
class TADDatasetFeaturesEh : public TPmDatasetFeaturesEh
{
public:
    void ApplySorting(TDBGridEh &grid, ::DataSet &dataSet, bool isReopen) override;

    // "A;B:D" from the sort-marked columns in marking order (":D" after an
    // up marker), without the master-field prefix.
    static QString SortMarkersIndexFieldNames(const TDBGridEh &grid);
};

// Start-up: the features serve every dataset of the program.
void PmADDatasetFeaturesEhInitialize();
void PmADDatasetFeaturesEhFinalize();
