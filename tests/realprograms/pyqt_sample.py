#!/usr/bin/python3
"""A small PyQt6 program of the usual shape: a main window with a menu bar, an
editor, a combo box and a spin box, and a file dialog behind Ctrl+O. With
VESPIRA_SAMPLE_PROXY set it wraps the vespira style in a proxy style of its
own and makes that the application's style, as some programs do."""

import os
import sys

from PyQt6.QtGui import QAction, QKeySequence
from PyQt6.QtWidgets import (QApplication, QComboBox, QFileDialog, QMainWindow, QProxyStyle, QSpinBox,
                             QStyleFactory, QTextEdit, QVBoxLayout, QWidget)


def main():
    app = QApplication(sys.argv)
    if os.environ.get("VESPIRA_SAMPLE_PROXY"):
        app.setStyle(QProxyStyle(QStyleFactory.create("vespira")))
    window = QMainWindow()
    window.setWindowTitle("Sample[*]")
    central = QWidget()
    layout = QVBoxLayout(central)
    editor = QTextEdit()
    editor.setPlainText("Some text\n" * 50)
    combo = QComboBox()
    combo.addItems(["One", "Two", "Three"])
    layout.addWidget(editor)
    layout.addWidget(combo)
    layout.addWidget(QSpinBox())
    window.setCentralWidget(central)
    menu = window.menuBar().addMenu("&File")
    open_action = QAction("&Open...", window)
    open_action.setShortcut(QKeySequence("Ctrl+O"))
    open_action.triggered.connect(lambda: QFileDialog.getOpenFileName(window, "Open", "", "",
                                                                      options=QFileDialog.Option.DontUseNativeDialog))
    menu.addAction(open_action)
    menu.addAction("&Quit", app.quit)
    window.resize(600, 400)
    window.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
