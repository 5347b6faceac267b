#pragma once

#include <QString>
#include <QWidget>
#include <vector>

// A bar chart of one series: each bar shows its value above it and its label below it.
class TBarChart : public QWidget {
 public:
  struct Bar {
    double x, y;
    QString label;
  };

  explicit TBarChart(QWidget* parent = nullptr);

  void Clear();
  void Add(double x, double y, const QString& label);
  const std::vector<Bar>& Bars() const { return bars_; }

  QSize sizeHint() const override { return {630, 160}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<Bar> bars_;
};
