/*
 * Keeps one process-wide filter compiler in a function-local static that every dataset reads.
 */
#include "Db/FilterHook.h"

namespace {

FilterCompiler &installedCompiler()
{
    static FilterCompiler compiler;
    return compiler;
}

} // namespace

void SetFilterCompiler(FilterCompiler compiler)
{
    installedCompiler() = std::move(compiler);
}

const FilterCompiler &CurrentFilterCompiler()
{
    return installedCompiler();
}
