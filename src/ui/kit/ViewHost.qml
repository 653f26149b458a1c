import QtQuick

// Shows a view for as long as there is a view model, and afresh for each one. The view, an item or a window, takes
// it as its `viewModel`, and is not even compiled before then.
Loader {
    property url view
    property QtObject viewModel

    onViewModelChanged: setSource(viewModel ? view : "", viewModel ? { viewModel: viewModel } : {})
}
