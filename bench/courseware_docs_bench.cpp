// An outline of 1 000 and 10 000 documents: adding them, walking the top
// level by NextSibling, and deleting the whole list. Each run is linear in the
// list's length: the list finds a document next to the last one looked up
// without a search, and takes deleted documents off the front of a deque.
#include "courseware/Docs.h"

#include <QObject>

#include <benchmark/benchmark.h>

#include <memory>

using namespace courseware;

namespace {

// A document set that hears every report and does nothing with it, so the
// list computes what it reports (a new document's parent).
class TSilentSet : public QObject, public IOwnerObject, public IDocListOwner {
public:
    platform::TOwnerRef Instance() const override { return static_cast<QObject*>(const_cast<TSilentSet*>(this)); }
    QWidget* OwnerForm() const override { return nullptr; }
    platform::TOwnerRef Owner() const override { return {}; }
    IOwnerObject* OwnerObject() const override { return nullptr; }
    void DocInserted(TDoc*, TDoc* doc) override { benchmark::DoNotOptimize(doc); }
    void DocChanged(TDoc* doc) override { benchmark::DoNotOptimize(doc); }
    void DocDeleting(TDoc* doc) override { benchmark::DoNotOptimize(doc); }
    void DocSelected(TDoc* doc) override { benchmark::DoNotOptimize(doc); }
};

// Levels 0, 1, 1, 0, 1, 1, ...: a top-level document with two children.
void Fill(TDocList& list, int count)
{
    for (int i = 0; i < count; ++i)
        list.Add(i % 3 == 0 ? 0 : 1);
}

void BM_Add(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TSilentSet set;
        auto list = std::make_unique<TDocList>(&set);
        Fill(*list, count);
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_NextSiblingWalk(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TSilentSet set;
    TDocList list(&set);
    Fill(list, count);
    for (auto _ : state) {
        int visited = 0;
        for (TDoc* doc = list.Items(0); doc != nullptr; doc = doc->NextSibling())
            ++visited;
        benchmark::DoNotOptimize(visited);
    }
    state.SetItemsProcessed(state.iterations() * ((count + 2) / 3));
}

void BM_DeleteAll(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TSilentSet set;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<TDocList>(&set);
        Fill(*list, count);
        state.ResumeTiming();
        list->Clear();
        benchmark::DoNotOptimize(list->Count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_Add)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextSiblingWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
