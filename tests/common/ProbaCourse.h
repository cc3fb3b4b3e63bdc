#pragma once

#include <QByteArray>

namespace tests {

// The player tests' course: a stage of 300×120 ("Проба") with two documents,
// a button that copies the edit into the label, and the design points given.
struct TProbaCourse {
    // The first document's MacroDemo items, in the text form.
    QByteArray DemoSteps = {};
    QByteArray FirstTitle = "Первый";
    QByteArray Label = "Метка";
    // Design point objects, which stand before the controls.
    QByteArray Points = {};
};

inline QByteArray ProbaCourse(const TProbaCourse& parts)
{
    return R"(object Stage1: TStage
  Caption = 'Проба'
  ClientWidth = 300
  ClientHeight = 120
  object Docs1: TDocs
    List = <
      item
        Title = ')"
           + parts.FirstTitle + R"('
        MacroBack = <>
        MacroDemo = <)"
           + parts.DemoSteps + R"(>
        MacroNext = <>
        MacroPrev = <>
      end
      item
        Title = 'Второй'
        MacroBack = <>
        MacroDemo = <>
        MacroNext = <>
        MacroPrev = <>
      end>
    Selected = 0
  end
)" + parts.Points
           + R"(  object Button1: TButton
    Left = 10
    Top = 10
    Width = 100
    Height = 30
    Caption = 'Нажми'
    OnClick = CopyEditToLabel
  end
  object Edit1: TEdit
    Left = 10
    Top = 50
    Width = 200
    Height = 24
    Text = 'набранное'
  end
  object Label1: TLabel
    Left = 10
    Top = 90
    Width = 200
    Height = 20
    Caption = ')"
           + parts.Label + R"('
  end
end
)";
}

}  // namespace tests
