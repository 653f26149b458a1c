import QtQuick
import Norvi.Kit

Divider { color: Color.opacity("white", 0.12) }
