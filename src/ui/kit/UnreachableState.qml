import QtQuick
import Norvi.Kit

// Stands in a section for the rows that could not be fetched, and offers to fetch them again. `title` names
// what is missing.
EmptyState {
    symbol: "wifi.exclamationmark"
    symbolColor: "#F59E0B"
    hint: "Please check your internet connection and try again."
    action: "Retry"
}
